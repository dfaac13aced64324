#pragma once

class quProjectElement;

namespace quProjectFun {

// The element the property dialog edits; ShowElementProperty hands it over.
quProjectElement *&PropertyElement();

// Shows the property dialog for the element modally, then refreshes its node.
// The element's project is marked modified when the dialog changed any of the
// element's fields. Nothing for nullptr.
void ShowElementProperty(quProjectElement *element);

} // namespace quProjectFun
