#pragma once

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace Velstrom {

// A PDF written whole or not at all: the pages go to a temporary file beside the target, which
// takes the target's name only when the last page is done. Paper is A4, or Letter where the
// user's locale measures in inches.
class PdfFile
{
public:
    explicit PdfFile(const QString& path, const QString& title = QString());
    ~PdfFile();

    // False (with errorString()) when the file cannot be made, such as in a missing folder.
    bool open();
    QPdfWriter& writer() { return *m_writer; }
    // Call once the painter on the writer has ended.
    bool commit();
    QString errorString() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
    QString m_title;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace Velstrom
