#pragma once

#include "app/childwindow.h"
#include "data/configurationtree.h"

#include <functional>

class QAction;
class QMenu;
class QMimeData;
class QPushButton;
class QSettings;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace Velstrom {

class AppContext;
class FrameWindow;
class PropertyWindow;
enum class TransferKind;

// The configuration window: on its left the tree of departments with their staff, duties,
// shifts and standard days, and the option categories; on its right the records of the chosen
// content node. Every record is edited in the property window the tree's commands open; rows
// dragged onto another department's node of the same kind are moved (staff) or copied there.
class ConfigurationWindow : public ChildWindow
{
    Q_OBJECT

public:
    // Opens the one configuration window of the frame, or brings it to the front.
    static ConfigurationWindow* open(FrameWindow& frame);

    ConfigurationWindow(FrameWindow& frame, QWidget* parent = nullptr);
    ~ConfigurationWindow() override;

    QString stateName() const override { return QStringLiteral("Configuration"); }
    QStringList otherInfo() const override;
    QString helpTopic() const override { return QStringLiteral("ConfigurationView"); }
    void saveDesktopEntry(QSettings& settings) override;

    // Builds the tree again from the departments and selects its first node.
    void rebuildTree();
    // Fills the list again from the chosen node.
    void reloadList();
    // The configured words changed: the tree and the list speak the new ones.
    void termsChanged() override;

    // How the property window is shown once an open operation succeeded; modal by default,
    // answered at once in tests.
    void setPropertyShower(std::function<int(PropertyWindow&)> shower);

    // The file Export writes or Import reads, asked with the file dialog; empty when cancelled.
    // Tests answer without a dialog.
    std::function<QString(QWidget* parent, bool exporting, const QString& suggested)>
        askTransferFile;

    // The drop rules of dragging a list row onto a tree node, for the drag and for tests.
    static QString rowMimeType();
    bool acceptsDrop(const QTreeWidgetItem* node, const QMimeData* data) const;
    void dropRow(const QTreeWidgetItem* node, const QMimeData* data);
    QMimeData* rowData(const QTreeWidgetItem* row) const;

    // For tests.
    QTreeWidget* tree() const { return m_tree; }
    QTreeWidget* list() const { return m_list; }
    QTreeWidgetItem* findNode(const QString& caption, const QString& parentCaption = {}) const;
    QMenu* menuFor(const QTreeWidgetItem* node) const; // nullptr for none
    QMenu* listMenu() const { return m_listMenu; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Kind = ConfigurationTree::Kind;

    void buildMenus();
    QAction* addAction(QMenu* menu, const QString& caption, const std::function<void()>& run,
                       const QKeySequence& shortcut = {});
    Kind kindOf(const QTreeWidgetItem* node) const;
    QString departmentOf(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* selectedNode() const;
    QTreeWidgetItem* selectedRow() const;
    void nodeSelected(QTreeWidgetItem* node);
    void treeMenuRequested(const QPoint& at);
    void listMenuRequested(const QPoint& at);
    void saveState();
    void restoreState();
    int showProperties();

    // Commands
    void newDepartment();
    void editDepartment();
    void deleteDepartment();
    void newRecord();
    void editRecord();
    void duplicateRecord();
    void deleteRecord();
    void deleteAll();
    void transfer(bool exporting);
    void openOptions();

    FrameWindow& m_frame;
    AppContext& m_app;
    std::function<int(PropertyWindow&)> m_showProperties;
    QPushButton* m_newDepartment;
    QSplitter* m_splitter;
    QTreeWidget* m_tree;
    QTreeWidget* m_list;
    QMenu* m_departmentMenu;
    QMenu* m_contentMenu;
    QMenu* m_optionMenu;
    QMenu* m_generalMenu;
    QMenu* m_listMenu;
    QAction* m_duplicate = nullptr;
    QString m_selectedCaption;
    QString m_selectedParent;
    QTreeWidgetItem* m_listedNode = nullptr;
    QString m_exportFolder;
    QString m_importFolder;
    bool m_built = false;
    int m_treeWidth = 190;
};

} // namespace Velstrom
