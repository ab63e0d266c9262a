#pragma once

class QWidget;

namespace Velstrom {

struct Terms;

// Puts the configured words into the captions of a window: its actions (menu items and tool
// buttons, with their hints), labels, buttons, group boxes, tabs and list items. A second pass
// changes nothing more. The command table's actions are left to CommandTable::applyTerms.
void applyTerms(QWidget* window, const Terms& terms);

} // namespace Velstrom
