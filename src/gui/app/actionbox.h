#pragma once

#include "app/actionnotice.h"

#include <QFrame>

class QLabel;

namespace Velstrom {

// The small borderless box that says what a short operation is doing ("Printing...").
class ActionBox : public QFrame, public ActionNotice
{
    Q_OBJECT

public:
    explicit ActionBox(QWidget* parent = nullptr);

    void showAction(const QString& text) override;
    void hideAction() override;
    QString text() const;

private:
    QLabel* m_label;
};

} // namespace Velstrom
