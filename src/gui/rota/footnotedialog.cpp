/*
 * Asks for a text in a modal dialog that can end in three ways. ask() fills the memo and returns
 * the closing code, and resultText() then reads the same code to decide what text to give.
 */
#include "footnotedialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Velstrom {

FootnoteDialog::FootnoteDialog(QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FootnoteDialog"));
    m_memo->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_delete = buttons->addButton(tr("&Delete"), QDialogButtonBox::DestructiveRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button with the destructive role triggers neither accepted nor rejected, so it closes the
    // dialog itself with its own code.
    connect(m_delete, &QPushButton::clicked, this, [this] { done(Deleted); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(buttons);
    resize(360, 220);
}

FootnoteDialog::Result FootnoteDialog::ask(const QString& title, const QString& text)
{
    setWindowTitle(title);
    m_memo->setPlainText(text);
    m_memo->selectAll();
    m_memo->setFocus();
    return Result(exec());
}

QString FootnoteDialog::resultText() const
{
    // After Cancel this still returns the memo's text, so callers must check ask()'s result first.
    return result() == Deleted ? QString() : m_memo->toPlainText();
}

} // namespace Velstrom
