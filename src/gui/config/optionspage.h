#pragma once

#include "config/propertypage.h"

#include <QHash>

class QLabel;
class QScrollArea;

namespace Velstrom {

// The options of one category (or of all), one line each: a text field for a text option, a
// check box for a switch. Built afresh from the options table at every opening; while the page
// is open the options source it read from is held (a standalone options file appearing meanwhile
// does not change where OK writes), and OK writes only the values the user changed, telling them
// of any another copy of the program changed after the page read it.
class OptionsPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit OptionsPage(PropertyWindow& host);

    QString caption() const override { return tr("Options"); }
    QString helpTopic() const override { return QStringLiteral("Options"); }
    int saveOrder() const override { return 8; }

    // False, after telling the user, when the category has no options.
    bool load(const QString& heading, const QString& category);
    SaveResult commit(bool modified) override;
    void cancelEdits() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    struct Shown
    {
        QString read;  // the stored value when the page opened
        QString shown; // the control's value then, as OK would store it
        QString caption;
    };
    QString controlValue(const QWidget* control) const;

    QScrollArea* m_scroll;
    QWidget* m_lines = nullptr;
    QString m_category;
    QString m_headingText;
    QHash<QString, Shown> m_shown; // by option key
};

} // namespace Velstrom
