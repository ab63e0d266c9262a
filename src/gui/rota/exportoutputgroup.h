#pragma once

#include "rota/exportnames.h"

#include <QGroupBox>

class QLineEdit;
class QRadioButton;

namespace Velstrom {

class AppContext;

// The "Output Type" group the options dialog shows for an export: the type of file, and the
// folder and file-name template, filled from the type's options whenever the type changes. What
// is typed into the boxes serves this export only; the options stay as they are.
class ExportOutputGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit ExportOutputGroup(AppContext& app, QWidget* parent = nullptr);

    ExportFormat format() const;
    void setFormat(ExportFormat format);
    QString folder() const;
    QString fileNameTemplate() const;

    QRadioButton* formatButton(ExportFormat format) const { return m_formats[int(format)]; }
    QLineEdit* pathBox() const { return m_path; }
    QLineEdit* fileNameBox() const { return m_fileName; }

private:
    void refill();
    void browse();

    AppContext& m_app;
    QRadioButton* m_formats[4] = {};
    QLineEdit* m_path = nullptr;
    QLineEdit* m_fileName = nullptr;
};

} // namespace Velstrom
