#pragma once

#include "config/propertypage.h"

class QLabel;
class QScrollArea;

namespace Velstrom {

// The options of one category (or of all), one line each: a text field for a text option, a
// check box for a switch. Built afresh from the options table at every opening.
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

private:
    QScrollArea* m_scroll;
    QWidget* m_lines = nullptr;
    QString m_category;
    QString m_headingText;
};

} // namespace Velstrom
