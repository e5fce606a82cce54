#include "toolkit/toolkit.h"

#include <cstdlib>

#include "toolkit/general/general_state.h"
#include "toolkit/menu/menu_state.h"
#include "toolkit/mouse/mouse_state.h"
#include "toolkit/window/window_state.h"

namespace toolkit {

namespace {
// The binding of the running program, as the system's binding in platform/.
Toolkit* g_bound = nullptr;
}  // namespace

Toolkit::Toolkit()
    : general_(std::make_unique<general_detail::GeneralState>()),
      mouse_(std::make_unique<mouse_detail::MouseState>()),
      menus_(std::make_unique<menu_detail::MenuState>()),
      fep_(std::make_unique<menu_detail::FepState>()),
      windows_(std::make_unique<window_detail::WindowState>()) {}

Toolkit::~Toolkit() = default;

Toolkit& toolkit() {
  if (!g_bound) std::abort();  // a program used the toolkit without binding one
  return *g_bound;
}

ToolkitScope::ToolkitScope(Toolkit& t) : previous_(g_bound) { g_bound = &t; }
ToolkitScope::~ToolkitScope() { g_bound = previous_; }

}  // namespace toolkit
