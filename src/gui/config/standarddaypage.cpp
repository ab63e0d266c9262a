/*
 * Edits one standard day of a department and stores the order of the whole list. startNew() and
 * load() set m_record and pass it to show(), which fills the fields or disables them when there is
 * no day. commit() sends the list's order together with the day, if the day needs saving, in one
 * call to StandardDayRecords. m_isNew stays set until a new day has been stored, so that it is
 * saved even when nothing was typed.
 */
#include "standarddaypage.h"

#include "app/appcontext.h"
#include "config/colorbutton.h"
#include "config/propertywindow.h"
#include "data/formats.h"
#include "data/standarddayrecords.h"
#include "data/table.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

constexpr int kWhite = 0xFFFFFF;

} // namespace

StandardDayPage::StandardDayPage(PropertyWindow& host) : PropertyPage(host, PageId::StandardDays)
{
    const TableDef& table = Schema::standardDays();
    QTabWidget* tabs = makeSubPages();
    // Kept in a member so that show() can enable or disable all the fields at once through their
    // parent.
    m_fields = new QWidget(tabs);
    auto* form = new QFormLayout(m_fields);
    auto* note = new QLabel(tr("Standard Days are available in Year Planner and \n"
                               "Rota using right-click pop-up menu.\n\n"
                               "Specify below the abbreviated text to appear in Rota."),
                            m_fields);
    note->setObjectName(QStringLiteral("standardDayNote"));
    form->addRow(note);
    m_name = lineEdit(table, QStringLiteral("StandardDay"));
    form->addRow(tr("Standard Day Name"), m_name);
    auto* colour = new ColorButton(m_fields);
    // show() finds the button again with findChild under this name, so the two strings have to
    // stay the same.
    bind(colour, QStringLiteral("Color"));
    form->addRow(tr("Color"), colour);
    auto* texts = new QHBoxLayout;
    QLineEdit* am = lineEdit(table, QStringLiteral("Abbr_AM"));
    QLineEdit* pm = lineEdit(table, QStringLiteral("Abbr_PM"));
    for (QLineEdit* text : {am, pm})
        text->setMaximumWidth(80);
    texts->addWidget(new QLabel(tr("Start"), m_fields));
    texts->addWidget(am);
    texts->addWidget(new QLabel(QStringLiteral("-"), m_fields));
    texts->addWidget(new QLabel(tr("Finish"), m_fields));
    texts->addWidget(pm);
    texts->addStretch();
    form->addRow(QString(), texts);
    auto* legend = new QCheckBox(tr("Do not display on Year Planner Legend"), m_fields);
    bind(legend, QStringLiteral("NoDayOnLegend"));
    form->addRow(QString(), legend);
    tabs->addTab(m_fields, tr("Details"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    watchEdits();
}

QString StandardDayPage::caption() const
{
    return tr("Standard Days");
}

QStringList StandardDayPage::listColumns() const
{
    return {tr("Standard Days")};
}

QList<ListEntry> StandardDayPage::listEntries()
{
    QList<ListEntry> entries;
    // The entries come in the order of DeptIndex for this department, and each carries the
    // reference by which openEntry() shows the day.
    for (const Record& day :
         Table(app().database, Schema::standardDays())
             .select(Selection().onOrder(QStringLiteral("DeptIndex"), {host().departmentRef()})))
        entries.append({{day.text(QStringLiteral("StandardDay"))}, day.ref()});
    return entries;
}

bool StandardDayPage::openEntry(const QString& ref)
{
    return host().showStandardDay(host().departmentName(), ref);
}

void StandardDayPage::show(const Record& day)
{
    showRecord(day);
    // Without a day the fields are greyed out, so nothing can be typed that has no record to go
    // to.
    m_fields->setEnabled(!day.isNull());
    if (day.isNull())
        return;
    // A day stored without a colour shows the blue a new one starts with; one that is not a
    // number shows white.
    auto* colour = findChild<ColorButton*>(QStringLiteral("Color"));
    const QString stored = day.text(QStringLiteral("Color"));
    // Set after showRecord(), so this value is the one that stays. A stored "255" gives 255, an
    // empty text gives kNewColor, and "abc" gives kWhite.
    colour->setValue(stored.isEmpty() ? StandardDayRecords::kNewColor
                                      : int(Formats::parseInteger(stored).value_or(kWhite)));
}

bool StandardDayPage::startNew()
{
    QString why;
    const auto day = StandardDayRecords(app().database, app().terms, &app().prompter)
                         .newStandardDay(host().departmentRef(), &why);
    // The reason is shown before the page changes. When no day was made, m_record is empty,
    // m_isNew is false and show() disables the fields.
    if (!why.isEmpty())
        app().prompter.inform(why);
    m_record = day.value_or(Record());
    m_isNew = day.has_value();
    show(m_record);
    return m_isNew;
}

// An unknown reference leaves the page empty and disabled, and the result is false.
bool StandardDayPage::load(const QString& standardDayRef)
{
    const auto day = Table(app().database, Schema::standardDays()).findByRef(standardDayRef);
    m_record = day.value_or(Record());
    m_isNew = false;
    show(m_record);
    return day.has_value();
}

SaveResult StandardDayPage::commit(bool modified)
{
    // The list's order is stored in every case; the day only when it is new or was edited.
    const bool saveDay = (modified || m_isNew) && !m_record.isNull();
    // A null record with empty values means that only the order is stored, so commit() does its
    // work even when the page shows no day.
    const SaveResult result =
        StandardDayRecords(app().database, app().terms, &app().prompter)
            .saveWithOrder(saveDay ? &m_record : nullptr, saveDay ? typedValues() : TypedValues(),
                           host().listRefs());
    // After a failed save m_isNew stays true, and the next commit() sends the day again.
    if (result && saveDay)
        m_isNew = false;
    return result;
}

void StandardDayPage::cancelEdits()
{
    // load() reads the day afresh and drops the typed values. A new day is left as it is, since
    // load() would also clear m_isNew.
    if (!m_isNew && !m_record.isNull())
        load(m_record.ref());
}

QWidget* StandardDayPage::nameField() const
{
    return m_name;
}

} // namespace Velstrom
