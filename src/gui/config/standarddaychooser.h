#pragma once

#include <QWidget>

class QLineEdit;
class QMenu;
class QToolButton;

namespace Velstrom {

class AppContext;

// The reports' standard-day field: a read-only box with a button that drops down the
// department's standard days. Choosing one shows its name and keeps its key.
class StandardDayChooser : public QWidget
{
    Q_OBJECT

public:
    StandardDayChooser(AppContext& app, QWidget* parent = nullptr);

    // The department's standard days in list order, none chosen.
    void load(const QString& departmentRef);
    // Chooses the entry whose name is the text (without regard to case); false when none is.
    bool chooseByName(const QString& name);
    void choose(qint64 standardDay);
    qint64 chosen() const { return m_chosen; }

    QLineEdit* field() const { return m_field; }
    QToolButton* button() const { return m_button; }
    QMenu* menu() const { return m_menu; }

signals:
    void chosenChanged(qint64 standardDay);

private:
    AppContext& m_app;
    QLineEdit* m_field;
    QToolButton* m_button;
    QMenu* m_menu;
    qint64 m_chosen = 0;
};

} // namespace Velstrom
