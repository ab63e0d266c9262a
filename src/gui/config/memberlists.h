#pragma once

#include "config/propertypage.h"

#include <QWidget>

class QListWidget;
class QToolButton;

namespace Velstrom {

// Two lists side by side, who (or what) is in and who is out, with "<<", "<", ">" and ">>"
// between them, and on request up and down buttons that order the left list. The lists only
// show; the page that owns them writes each change and fills them again.
class MemberLists : public QWidget
{
    Q_OBJECT

public:
    MemberLists(const QString& inCaption, const QString& outCaption, bool orderable,
                QWidget* parent = nullptr);

    void fill(const QList<ListEntry>& in, const QList<ListEntry>& out);
    QStringList inRefs(bool selectedOnly) const;
    QStringList outRefs(bool selectedOnly) const;
    void selectIn(const QString& ref);

    QListWidget* inList() const { return m_in; }
    QListWidget* outList() const { return m_out; }

signals:
    void addRequested(const QStringList& refs);
    void removeRequested(const QStringList& refs);
    void moveRequested(const QString& ref, int offset);

private:
    QListWidget* m_in;
    QListWidget* m_out;
};

} // namespace Velstrom
