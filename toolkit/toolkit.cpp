/*
 * Creates the state of the five toolkit modules and points each module's binding at it for the
 * length of a scope. Binding swaps a pointer and hands back the old one, so nested scopes must end
 * in reverse order for the outer Toolkit to come back.
 */
#include "toolkit/toolkit.h"

#include "toolkit/binding/binding.h"
#include "toolkit/general/look/look_state.h"
#include "toolkit/menu/menu_state.h"
#include "toolkit/mouse/mouse_state.h"
#include "toolkit/window/window_state.h"

namespace toolkit {

Toolkit::Toolkit()
    : general_(std::make_unique<general_detail::GeneralState>()),
      mouse_(std::make_unique<mouse_detail::MouseState>()),
      menus_(std::make_unique<menu_detail::MenuState>()),
      fep_(std::make_unique<menu_detail::FepState>()),
      windows_(std::make_unique<window_detail::WindowState>()) {}

// Defaulted here because unique_ptr needs the complete part types to delete them, and the header
// only declares them.
Toolkit::~Toolkit() = default;

namespace {

// Binds part and gives back what was bound before.
template <class Part>
Part* Bind(Part* part) {
  Part* previous = PartBinding<Part>();
  PartBinding<Part>() = part;
  return previous;
}

}  // namespace

ToolkitScope::ToolkitScope(Toolkit& t)
    : general_(Bind(&t.general())),
      mouse_(Bind(&t.mouse())),
      menus_(Bind(&t.menus())),
      fep_(Bind(&t.fep())),
      windows_(Bind(&t.windows())) {}

ToolkitScope::~ToolkitScope() {
  Bind(general_), Bind(mouse_), Bind(menus_), Bind(fep_), Bind(windows_);
}

}  // namespace toolkit
