#include "pdffile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageSize>

namespace Velstrom {

PdfFile::PdfFile(const QString& path, const QString& title) : m_file(path), m_title(title) {}

// Never committed, the temporary file goes with the QSaveFile and the target stays as it was.
PdfFile::~PdfFile() = default;

bool PdfFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    m_writer->setPageSize(QPageSize(inches ? QPageSize::Letter : QPageSize::A4));
    // The pages keep their own margins; the whole sheet is the printable area.
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setTitle(m_title);
    m_writer->setCreator(QCoreApplication::applicationName());
    return true;
}

bool PdfFile::commit()
{
    m_writer.reset();
    return m_file.commit();
}

} // namespace Velstrom
