/*
 * Builds one control for each text or switch option of a category and writes back only the values
 * that were changed. Loading reads the rows, holds the options source and records for each option
 * both the stored value and what its control shows. On OK, commit compares the controls with that
 * record, stores the differences and reports values that had been changed elsewhere. Cancelling
 * loads the category again, and hiding the page lets go of the source.
 */
#include "optionspage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "data/optioncategories.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The stored forms of a switch. A stored value other than T shows as an unchecked box.
const QString kTrue = QStringLiteral("T");
const QString kFalse = QStringLiteral("F");

} // namespace

OptionsPage::OptionsPage(PropertyWindow& host) : PropertyPage(host, PageId::Options)
{
    setObjectName(QStringLiteral("optionsPage"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("optionLines"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* note = new QLabel(
        tr("*Note: Some option changes will not take full effect until the application is "
           "restarted."),
        this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(note);
}

bool OptionsPage::load(const QString& heading, const QString& category)
{
    m_category = category;
    m_headingText = heading;
    m_shown.clear();
    // The source is found afresh at each opening and kept until the page closes.
    app().options.holdSource(false);
    const QList<OptionRow> rows = OptionCategories::rows(app().options, category);
    if (rows.isEmpty()) {
        app().prompter.inform(OptionCategories::noOptionsMessage());
        return false;
    }
    // Held only once rows were found, so a load that returns false leaves the source free.
    app().options.holdSource(true);
    const FillingGuard filling(m_filling);
    // The lines of an earlier opening go with their container.
    delete m_lines;
    m_lines = new QWidget;
    auto* form = new QFormLayout(m_lines);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const OptionRow& row : rows) {
        QWidget* control = nullptr;
        if (row.type == QLatin1String("S")) {
            auto* edit = new QLineEdit(row.value, m_lines);
            // A width of 0 or less still allows one character. The field gets 8 pixels a character
            // between 60 and 420: width 5 gives 60, 20 gives 160 and 100 gives 420.
            edit->setMaxLength(qMax(1, row.width));
            edit->setMinimumWidth(qBound(60, row.width * 8, 420));
            // textEdited, like clicked on the check box, is emitted for the user's changes and not
            // for values set by code.
            connect(edit, &QLineEdit::textEdited, this, &OptionsPage::reportEdit);
            control = edit;
        } else if (row.type == QLatin1String("C")) {
            auto* box = new QCheckBox(m_lines);
            box->setChecked(row.value == kTrue);
            connect(box, &QCheckBox::clicked, this, &OptionsPage::reportEdit);
            control = box;
        } else {
            // Options of other types get no line and no entry in m_shown, so OK never writes them.
            continue;
        }
        control->setObjectName(QLatin1Char('C') + row.ref);
        control->setProperty("optionRef", row.ref);
        form->addRow(row.property, control);
        // The control may not show the stored value exactly: a text longer than its maximum length
        // is cut, and an empty switch shows as F. Keeping both values means such a difference is
        // not taken for an edit.
        m_shown.insert(row.ref, {row.value, controlValue(control), row.property});
    }
    // The scroll area takes ownership of the container, which was created without a parent.
    m_scroll->setWidget(m_lines);
    return true;
}

QString OptionsPage::controlValue(const QWidget* control) const
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* box = qobject_cast<const QCheckBox*>(control))
        return box->isChecked() ? kTrue : kFalse;
    return {};
}

SaveResult OptionsPage::commit(bool)
{
    if (!m_lines)
        return SaveResult::ok();
    QList<OptionCategories::Change> changes;
    // The search also returns labels and other helper widgets. Those have no optionRef and are
    // skipped, as are lines left from an earlier opening when a later load found no rows and
    // emptied m_shown.
    for (QWidget* control : m_lines->findChildren<QWidget*>()) {
        const QString ref = control->property("optionRef").toString();
        const auto shown = m_shown.constFind(ref);
        if (ref.isEmpty() || shown == m_shown.constEnd())
            continue;
        const QString value = controlValue(control);
        // Compared with what was shown, but sent along with the value read, which is the one to
        // hold against the store to notice a change made elsewhere.
        if (value != shown->shown)
            changes.append({ref, shown->read, value});
    }
    int written = 0;
    QList<OptionCategories::Change> meanwhile;
    // A failure returns before m_shown is updated, so the next OK finds the same changes and tries
    // them again.
    if (!OptionCategories::storeValues(app().options, changes, &written, &meanwhile))
        return SaveResult::refused(
            tr("The options could not be saved: %1").arg(app().database.lastError()));
    // What is stored now is what a later OK compares with.
    for (const OptionCategories::Change& change : std::as_const(changes)) {
        m_shown[change.ref].read = change.value;
        m_shown[change.ref].shown = change.value;
    }
    if (!meanwhile.isEmpty()) {
        QStringList lines{tr("Options were changed elsewhere while this page was open. Your "
                             "values were saved in place of these:")};
        for (const OptionCategories::Change& change : std::as_const(meanwhile))
            lines.append(tr("%1: \"%2\" (you saved \"%3\")")
                             .arg(m_shown.value(change.ref).caption, change.read, change.value));
        app().prompter.inform(lines.join(QLatin1Char('\n')));
    }
    if (written > 0)
        emit host().optionsSaved();
    return SaveResult::ok();
}

void OptionsPage::cancelEdits()
{
    // Reads the options again instead of putting back remembered values, so changes made elsewhere
    // appear too.
    if (m_lines)
        load(m_headingText, m_category);
}

void OptionsPage::hideEvent(QHideEvent* event)
{
    // Closed, or another kind of record shown in its place: the next read finds the source again.
    app().options.holdSource(false);
    PropertyPage::hideEvent(event);
}

} // namespace Velstrom
