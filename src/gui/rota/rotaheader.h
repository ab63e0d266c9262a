#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QToolButton;

namespace Velstrom {

class CommandTable;

// The rota window's header: the two title lines, the week buttons and the view selector, with
// its own pop-up menu of week moves. The buttons and the menu are the command table's week
// commands, which the window in front carries out; the selector only reports the view chosen.
class RotaHeader : public QFrame
{
    Q_OBJECT

public:
    explicit RotaHeader(CommandTable& commands, QWidget* parent = nullptr);

    void setTitles(const QString& title, const QString& subtitle);
    void setView(int view);
    void setViewSelectorShown(bool shown);
    // Where the pop-up calendar opens: just below the calendar button.
    QPoint calendarAnchor() const;

    QComboBox* viewSelector() const { return m_viewSelector; }
    QLabel* title() const { return m_title; }
    QLabel* subtitle() const { return m_subtitle; }
    QToolButton* todayButton() const { return m_todayButton; }

signals:
    void viewChosen(int view);
    // The header's pop-up menu is about to show; its commands' state is wanted now.
    void menuRequested();

private:
    void showMenu(const QPoint& at);

    CommandTable& m_commands;
    QLabel* m_title;
    QLabel* m_subtitle;
    QToolButton* m_priorButton;
    QToolButton* m_calendarButton;
    QToolButton* m_nextButton;
    QToolButton* m_todayButton;
    QLabel* m_viewLabel;
    QComboBox* m_viewSelector;
};

} // namespace Velstrom
