#include "optionsstore.h"

#include "table.h"

#include <QDir>
#include <QFileInfo>

namespace Velstrom {

QString OptionsStore::standaloneFileName()
{
    return QStringLiteral("Options.db");
}

OptionsStore::OptionsStore(Database& database, const QString& programDirectory)
    : m_database(&database), m_programDirectory(programDirectory)
{
}

OptionsStore::~OptionsStore() = default;

Database* OptionsStore::source() const
{
    if (!m_hold) {
        const QString file = m_programDirectory.isEmpty()
                                 ? QString()
                                 : QDir(m_programDirectory).filePath(standaloneFileName());
        m_boundStandalone = !file.isEmpty() && QFileInfo::exists(file);
        if (m_boundStandalone &&
            (!m_standalone || m_standalone->filePath() != QFileInfo(file).absoluteFilePath() ||
             !m_standalone->isOpen())) {
            m_standalone = std::make_unique<Database>();
            if (!m_standalone->open(file))
                m_boundStandalone = false;
        }
    }
    if (m_boundStandalone && m_standalone && m_standalone->isOpen())
        return m_standalone.get();
    return m_database;
}

bool OptionsStore::usesStandalone() const
{
    return source() != m_database;
}

QString OptionsStore::getOption(const QString& id, const QString& defaultValue) const
{
    Database* db = source();
    if (!db || !db->isOpen())
        return defaultValue;
    Table options(*db, Schema::options());
    const auto row = options.first(Selection().onOrder(QStringLiteral("ID"), {id}));
    if (!row)
        return defaultValue;
    const QString value = row->text(QStringLiteral("Value"));
    return value.isEmpty() ? defaultValue : value;
}

bool OptionsStore::hasOption(const QString& id) const
{
    Database* db = source();
    if (!db || !db->isOpen())
        return false;
    Table options(*db, Schema::options());
    return options.first(Selection().onOrder(QStringLiteral("ID"), {id})).has_value();
}

bool OptionsStore::setOption(const QString& id, const QString& value)
{
    Database* db = source();
    if (!db || !db->isOpen())
        return false;
    Table options(*db, Schema::options());
    auto row = options.first(Selection().onOrder(QStringLiteral("ID"), {id}));
    if (!row) {
        db->setLastError(QStringLiteral("There is no option %1").arg(id));
        return false;
    }
    row->setText(QStringLiteral("Value"), value);
    TransactionGuard guard(*db);
    return guard.isActive() && options.update(*row) && guard.commit();
}

} // namespace Velstrom
