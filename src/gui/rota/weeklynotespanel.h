#pragma once

#include <QPlainTextEdit>
#include <QWidget>

class QLabel;

namespace Velstrom {

// The memo of the week's notes. It tells when the user comes in (the week's notes row is made
// then) and when they leave (the text is stored then).
class WeeklyNotesEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit WeeklyNotesEdit(QWidget* parent = nullptr);

signals:
    void entered();
    void left();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The panel under the rota grid or the year chart: the label and the notes memo.
class WeeklyNotesPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WeeklyNotesPanel(QWidget* parent = nullptr);
    WeeklyNotesEdit* memo() const { return m_memo; }
    // "Weekly Notes"; the planner names the week it shows.
    QLabel* caption() const { return m_caption; }

private:
    WeeklyNotesEdit* m_memo;
    QLabel* m_caption;
};

} // namespace Velstrom
