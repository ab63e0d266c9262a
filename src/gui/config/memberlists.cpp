/*
 * Shows members on the left and non-members on the right, and turns button clicks into signals
 * that carry record keys. No click moves a row here: the owner handles addRequested,
 * removeRequested or moveRequested, then calls fill() with the new state. The keys travel with the
 * list items, so the visible text plays no part in finding a record.
 */
#include "memberlists.h"

#include "app/applyterms.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// Item data role holding the record key, which keeps two entries with the same text apart.
constexpr int kRefRole = Qt::UserRole;

QToolButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumWidth(36);
    return b;
}

// Walks the rows from top to bottom, so the keys come in displayed order, not in the order of
// clicking: with rows A, B and C, selecting C and then A gives A, C.
QStringList refsOf(const QListWidget* list, bool selectedOnly)
{
    QStringList refs;
    for (int i = 0; i < list->count(); ++i)
        if (!selectedOnly || list->item(i)->isSelected())
            refs.append(list->item(i)->data(kRefRole).toString());
    return refs;
}

} // namespace

MemberLists::MemberLists(const QString& inCaption, const QString& outCaption, bool orderable,
                         QWidget* parent)
    : QWidget(parent), m_in(new QListWidget(this)), m_out(new QListWidget(this))
{
    m_in->setObjectName(QStringLiteral("inList"));
    m_out->setObjectName(QStringLiteral("outList"));
    for (QListWidget* list : {m_in, m_out}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        exemptFromTerms(list); // people and shifts by name
    }

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    QToolButton* addAll = button(QStringLiteral("addAll"), QStringLiteral("<<"), this);
    QToolButton* add = button(QStringLiteral("addSelected"), QStringLiteral("<"), this);
    QToolButton* remove = button(QStringLiteral("removeSelected"), QStringLiteral(">"), this);
    QToolButton* removeAll = button(QStringLiteral("removeAll"), QStringLiteral(">>"), this);
    for (QToolButton* b : {addAll, add, remove, removeAll})
        middle->addWidget(b);
    middle->addStretch();
    // The double arrows pass false and so send the whole list, whatever is selected; the single
    // arrows send the selected rows, which may be an empty list.
    connect(addAll, &QToolButton::clicked, this, [this] { emit addRequested(outRefs(false)); });
    connect(add, &QToolButton::clicked, this, [this] { emit addRequested(outRefs(true)); });
    connect(remove, &QToolButton::clicked, this, [this] { emit removeRequested(inRefs(true)); });
    connect(removeAll, &QToolButton::clicked, this,
            [this] { emit removeRequested(inRefs(false)); });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(inCaption, this), 0, 0);
    grid->addWidget(new QLabel(outCaption, this), 0, 2);
    grid->addWidget(m_in, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_out, 1, 2);
    if (orderable) {
        // The members' order is their turn order: up and down move the one selected member.
        auto* moves = new QHBoxLayout;
        QToolButton* up = button(QStringLiteral("memberUp"), tr("Up"), this);
        up->setArrowType(Qt::UpArrow);
        up->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QToolButton* down = button(QStringLiteral("memberDown"), tr("Down"), this);
        down->setArrowType(Qt::DownArrow);
        down->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        moves->addWidget(up);
        moves->addWidget(down);
        moves->addStretch();
        grid->addLayout(moves, 2, 0);
        auto move = [this](int offset) {
            // The lists allow several selected rows, but a move names one member. With none or
            // several selected the click does nothing.
            const QStringList chosen = inRefs(true);
            if (chosen.size() == 1)
                emit moveRequested(chosen.first(), offset);
        };
        // The offset counts rows: -1 is one place towards the top, 1 one place towards the bottom.
        connect(up, &QToolButton::clicked, this, [move] { move(-1); });
        connect(down, &QToolButton::clicked, this, [move] { move(1); });
    }
}

void MemberLists::fill(const QList<ListEntry>& in, const QList<ListEntry>& out)
{
    for (auto [list, entries] : {std::pair{m_in, &in}, std::pair{m_out, &out}}) {
        // Clearing also loses the selection, so an owner that wants a member to stay selected
        // calls selectIn() after filling.
        list->clear();
        for (const ListEntry& entry : *entries) {
            // Captions are joined with a space, so "Ann" and "Lee" read "Ann Lee". Passing the
            // list to the constructor appends the item, which keeps the order of the entries.
            auto* item = new QListWidgetItem(entry.captions.join(QLatin1Char(' ')), list);
            item->setData(kRefRole, entry.ref);
        }
    }
}

QStringList MemberLists::inRefs(bool selectedOnly) const
{
    return refsOf(m_in, selectedOnly);
}

QStringList MemberLists::outRefs(bool selectedOnly) const
{
    return refsOf(m_out, selectedOnly);
}

void MemberLists::selectIn(const QString& ref)
{
    // A key that is not in the left list leaves the selection unchanged.
    for (int i = 0; i < m_in->count(); ++i)
        if (m_in->item(i)->data(kRefRole).toString() == ref) {
            m_in->setCurrentItem(m_in->item(i));
            m_in->item(i)->setSelected(true);
        }
}

} // namespace Velstrom
