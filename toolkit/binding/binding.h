// Each toolkit module's part of the toolkit record (toolkit/toolkit.h), as
// bound for a program's run by ToolkitScope. A module reaches its own part
// with BoundPart<ItsPart>(); using the toolkit with none bound aborts, as
// platform::machine() does.
#pragma once
#include <cstdlib>

namespace toolkit {

// The part of the running program's toolkit; one binding per part type.
template <class Part>
Part*& PartBinding() {
  static Part* bound = nullptr;
  return bound;
}

template <class Part>
Part& BoundPart() {
  Part* p = PartBinding<Part>();
  if (!p) std::abort();  // a program used the toolkit without binding one
  return *p;
}

}  // namespace toolkit
