#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

namespace Velstrom {

// The rota window's header: the two title lines, the week buttons and the view selector, with
// its own pop-up menu of week moves. It only reports what the user asked for; the window moves.
class RotaHeader : public QFrame
{
    Q_OBJECT

public:
    explicit RotaHeader(QWidget* parent = nullptr);

    void setTitles(const QString& title, const QString& subtitle);
    void setView(int view);
    void setViewSelectorShown(bool shown);
    // Where the pop-up calendar opens: just below the calendar button.
    QPoint calendarAnchor() const;

    QComboBox* viewSelector() const { return m_viewSelector; }
    QLabel* title() const { return m_title; }
    QLabel* subtitle() const { return m_subtitle; }

signals:
    void priorWeekRequested();
    void nextWeekRequested();
    void calendarRequested();
    void thisWeekRequested();
    void finalWeekRequested();
    void hideRequested();
    void viewChosen(int view);

private:
    void showMenu(const QPoint& at);

    QLabel* m_title;
    QLabel* m_subtitle;
    QPushButton* m_priorButton;
    QPushButton* m_calendarButton;
    QPushButton* m_nextButton;
    QLabel* m_viewLabel;
    QComboBox* m_viewSelector;
};

} // namespace Velstrom
