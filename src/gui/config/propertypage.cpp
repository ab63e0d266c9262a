/*
 * Ties a page's controls to record fields and turns the user's edits into one signal. Controls
 * registered with bind() are filled by showRecord() and read back by typedValues(), so a new kind
 * of control needs a branch in both. The filling flag links this to the edit watching: while it is
 * set, reportEdit() stays silent. watchEdits() connects the children that exist when it is called,
 * so it has to run after the page has built its controls.
 */
#include "propertypage.h"

#include "config/colorbutton.h"
#include "config/propertywindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace Velstrom {

PropertyPage::PropertyPage(PropertyWindow& host, PageId id) : m_host(host), m_id(id) {}

AppContext& PropertyPage::app() const
{
    return m_host.app();
}

SaveResult PropertyPage::commit(bool)
{
    return SaveResult::ok();
}

bool PropertyPage::openEntry(const QString&)
{
    return false;
}

QTabWidget* PropertyPage::makeSubPages()
{
    if (!m_subPages) {
        m_subPages = new QTabWidget(this);
        m_subPages->setObjectName(QStringLiteral("subPages"));
    }
    return m_subPages;
}

void PropertyPage::reportEdit()
{
    if (!m_filling)
        emit edited();
}

void PropertyPage::watchEdits()
{
    // The line edit inside an editable combo box is skipped here. textEdited comes from typing,
    // not from setText().
    for (auto* edit : findChildren<QLineEdit*>())
        if (!edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textEdited, this, &PropertyPage::reportEdit);
    // Unlike textEdited, textChanged also fires for setPlainText(), so without the filling flag
    // showing a record would count as an edit.
    for (auto* edit : findChildren<QPlainTextEdit*>())
        if (!edit->isReadOnly())
            connect(edit, &QPlainTextEdit::textChanged, this, &PropertyPage::reportEdit);
    for (auto* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, &PropertyPage::reportEdit);
    for (auto* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::activated, this, &PropertyPage::reportEdit);
    for (auto* button : findChildren<ColorButton*>())
        connect(button, &ColorButton::colorChosen, this, &PropertyPage::reportEdit);
}

QLineEdit* PropertyPage::lineEdit(const TableDef& table, const QString& field)
{
    auto* edit = new QLineEdit(this);
    const int index = table.fieldIndex(field);
    // A field the table doesn't have, or one with no width, keeps Qt's own length limit.
    if (index >= 0 && table.field(index).width > 0)
        edit->setMaxLength(table.field(index).width);
    bind(edit, field);
    return edit;
}

QPlainTextEdit* PropertyPage::notesEdit(const QString& field)
{
    auto* edit = new QPlainTextEdit(this);
    edit->setTabChangesFocus(true);
    bind(edit, field);
    return edit;
}

void PropertyPage::bind(QWidget* control, const QString& field)
{
    control->setObjectName(field);
    m_bindings.append({control, field});
}

void PropertyPage::showRecord(const Record& record)
{
    const FillingGuard filling(m_filling);
    for (const Binding& binding : std::as_const(m_bindings)) {
        const QString text = record.isNull() ? QString() : record.text(binding.field);
        if (auto* edit = qobject_cast<QLineEdit*>(binding.control)) {
            edit->setText(text);
            // setText() leaves the cursor at the end, which would show the tail of a long text.
            edit->setCursorPosition(0);
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(binding.control)) {
            notes->setPlainText(text);
        } else if (auto* box = qobject_cast<QCheckBox*>(binding.control)) {
            // Any text but "T", and a null record, shows as unchecked and is read back as "F".
            box->setChecked(text == QLatin1String("T"));
        } else if (auto* colour = qobject_cast<ColorButton*>(binding.control)) {
            colour->setValue(record.isNull() ? 0 : record.integer(binding.field));
        } else if (auto* combo = qobject_cast<QComboBox*>(binding.control)) {
            // Both an empty text and a key missing from the list give index -1, which
            // typedValues() reads back as an empty text.
            combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findData(text));
        }
    }
}

TypedValues PropertyPage::typedValues() const
{
    TypedValues values;
    for (const Binding& binding : m_bindings) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(binding.control))
            text = edit->text();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(binding.control))
            text = notes->toPlainText();
        else if (auto* box = qobject_cast<QCheckBox*>(binding.control))
            text = box->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
        else if (auto* colour = qobject_cast<ColorButton*>(binding.control))
            text = QString::number(colour->value());
        else if (auto* combo = qobject_cast<QComboBox*>(binding.control))
            text = combo->currentData().toString();
        values.append({binding.field, text});
    }
    return values;
}

} // namespace Velstrom
