#pragma once

#include "app/autosavedialog.h"

class QLabel;
class QLineEdit;

namespace Velstrom {

// "Edit Display Text": the texts of one grid cell typed over by hand. A day cell has its two
// half-day boxes, every other column one box.
class EditDisplayTextDialog : public AutoSaveDialog
{
    Q_OBJECT

public:
    explicit EditDisplayTextDialog(QSettings& settings, QWidget* parent = nullptr);

    // typed: the character that started the edit on the grid; it replaces the first box's text.
    void prepare(const QString& caption, bool twoBoxes, int width, const QString& first,
                 const QString& second, const QString& typed);

    QString firstText() const;
    QString secondText() const;
    QLineEdit* firstBox() const { return m_first; }
    QLineEdit* secondBox() const { return m_second; }
    QLabel* captionLabel() const { return m_caption; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_caption;
    QLineEdit* m_first;
    QLabel* m_dash;
    QLineEdit* m_second;
    // The edit began with a typed character: the first box holds it with the cursor after it
    // until the user types on, whatever the focus change of the dialog's showing would select.
    bool m_keepTyped = false;
    // The second box was reached by typing the dash: a space typed next belongs to the dash.
    bool m_skipLeadingSpace = false;
};

} // namespace Velstrom
