// The toolkit's program-wide records: one Toolkit holds the tables of every
// module (the screen constants and box characters, the mouse flags, the menu
// and shortcut tables, the converter's slots, the window, button and
// edit-field tables, the line editor and the window event values).
//
// A program creates one at its start and binds it for its run with
// ToolkitScope, as it binds the system with platform::SystemScope; every
// toolkit operation works on the bound one (each module reaches its own part
// through toolkit/binding/binding.h). Using the toolkit with none bound
// aborts.
//
//   toolkit::Toolkit tk;
//   toolkit::ToolkitScope bindToolkit{tk};
#pragma once
#include <memory>

namespace toolkit {

namespace general_detail {
struct GeneralState;
}
namespace mouse_detail {
struct MouseState;
}
namespace menu_detail {
struct MenuState;
struct FepState;
}  // namespace menu_detail
namespace window_detail {
struct WindowState;
}

class Toolkit {
 public:
  // Every table as before the module's Init: empty, no window open.
  Toolkit();
  ~Toolkit();
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  general_detail::GeneralState& general() { return *general_; }
  mouse_detail::MouseState& mouse() { return *mouse_; }
  menu_detail::MenuState& menus() { return *menus_; }
  menu_detail::FepState& fep() { return *fep_; }
  window_detail::WindowState& windows() { return *windows_; }

 private:
  std::unique_ptr<general_detail::GeneralState> general_;
  std::unique_ptr<mouse_detail::MouseState> mouse_;
  std::unique_ptr<menu_detail::MenuState> menus_;
  std::unique_ptr<menu_detail::FepState> fep_;
  std::unique_ptr<window_detail::WindowState> windows_;
};

class ToolkitScope {
 public:
  explicit ToolkitScope(Toolkit& t);
  ~ToolkitScope();
  ToolkitScope(const ToolkitScope&) = delete;
  ToolkitScope& operator=(const ToolkitScope&) = delete;

 private:
  // What was bound before, given back at the scope's end.
  general_detail::GeneralState* general_;
  mouse_detail::MouseState* mouse_;
  menu_detail::MenuState* menus_;
  menu_detail::FepState* fep_;
  window_detail::WindowState* windows_;
};

}  // namespace toolkit
