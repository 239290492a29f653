#pragma once

#include <QString>

// Text steps of the structured (XML) address boxes.
namespace mdlXmlView {

// Cuts the last Length characters off Text and returns them, leaving the rest in Text;
// Length 0 (or a text no longer than Length) returns the whole text and leaves Text empty.
QString CurtailAddrPart(int Length, QString &Text);

} // namespace mdlXmlView
