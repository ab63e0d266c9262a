#pragma once

#include <QObject>

class QWidget;

namespace Velstrom {

struct Terms;

// Puts the configured words into the captions of a window: its actions (menu items and tool
// buttons, with their hints), labels, buttons, group boxes, tabs and list items. Each text is
// kept in the form its code gave it, so a second pass changes nothing more and a pass after a
// word changed puts the new word where the built-in one stood. The command table's actions are
// left to CommandTable::applyTerms.
void applyTerms(QWidget* window, const Terms& terms);

// A widget whose texts are the user's own (names, headings made from templates) keeps them as
// they are, however they read.
void exemptFromTerms(QWidget* widget);

// The one step every window goes through: the configured words are put into a window the
// moment it is first shown (a pop-up menu each time it opens), so a window made at any time
// speaks them from its first paint; applyToAll() puts changed words into every window there is.
class WindowTerms : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application; terms must outlive this object.
    explicit WindowTerms(const Terms& terms, QObject* parent = nullptr);
    ~WindowTerms() override;

    void applyToAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Terms& m_terms;
};

} // namespace Velstrom
