#pragma once

#include "app/actionnotice.h"
#include "app/keysback.h"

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
    void setVisible(bool visible) override;

private:
    QLabel* m_label;
    KeysBack m_keysBack;
};

} // namespace Velstrom
