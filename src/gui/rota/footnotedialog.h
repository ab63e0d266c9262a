#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace Velstrom {

// The footnote of a day: one memo with OK, Delete and Cancel. Made once and used by the rota and
// the year planner.
class FootnoteDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result
    {
        Cancelled = QDialog::Rejected,
        Ok = QDialog::Accepted,
        Deleted = 2
    };

    explicit FootnoteDialog(QWidget* parent = nullptr);

    // Shows the dialog on the text; returns how it was closed.
    Result ask(const QString& title, const QString& text);
    // The text to write: the memo's for OK, empty for Delete.
    QString resultText() const;

    QPlainTextEdit* memo() const { return m_memo; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    QPlainTextEdit* m_memo;
    QPushButton* m_delete;
};

} // namespace Velstrom
