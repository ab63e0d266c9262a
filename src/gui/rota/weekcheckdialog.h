#pragma once

#include "rota/weekcheck.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace Velstrom {

class RotaWeek;

// The list of what the week check found in the shown week; a click on a line goes to its cell.
class WeekCheckDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WeekCheckDialog(QWidget* parent = nullptr);

    void showCheck(RotaWeek& week, const WeekCheck& check);
    QListWidget* list() const { return m_list; }

signals:
    // position 0: the person's row as a whole.
    void goToCell(const QString& personRef, int position);

private:
    QLabel* m_caption = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace Velstrom
