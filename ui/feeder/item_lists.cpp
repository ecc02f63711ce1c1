/*
 * Supplies the table models behind two short lists of the form, and the functions that wrap each
 * in a ListEditor. Each model keeps a copy of the document's fields, refills it on the document's
 * signals and then tells the base class whether the items changed, were replaced or just look
 * different. An edit goes the other way: the base class hands typed text to the model, which
 * passes it to the document without writing its own copy. The models hold the document by
 * reference, so it must outlive them.
 */
#include "item_lists.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableView>

#include <vector>

#include "draft_fields.h"
#include "fault_look.h"
#include "feeder_document.h"
#include "list_editor.h"
#include "place_labels.h"

namespace vantrel::feeder_window {

namespace {

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// What a cell shows of a field, with the fault mark when the check points at it.
QVariant FieldData(const feeder::DraftField &field, const FeederDocument &document,
                   const feeder::DraftPlace &place, int role)
{
    const DraftCheck &check = document.Check();
    // The mark needs both: check.current unset and the very place of this cell, so a fault
    // elsewhere in the list leaves the cell plain.
    const bool fault = !check.current && check.place == place;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return Text(field.text);
        case Qt::BackgroundRole:
            return fault ? QVariant(FaultTint(QGuiApplication::palette())) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            // An invalid value means there is nothing to say; both models test for it to put in a
            // wider text.
            return fault ? QVariant(Text(check.text)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
        default:
            return QVariant();
    }
}

// The levels, each its multiplier and its own power factor.
class LoadLevelsModel : public ItemListModel {
public:
    explicit LoadLevelsModel(FeederDocument &document) : m_document(document)
    {
        // The copy is refilled first, since ItemsChanged counts the items through Items(), which
        // reads m_levels.
        connect(&document, &FeederDocument::LoadLevelsChanged, this, [this] {
            m_levels = m_document.ShownLevelDrafts();
            ItemsChanged();
        });
        // A replaced draft may hold other levels in the same number, so the table is laid out anew
        // and Add's open row closes.
        connect(&document, &FeederDocument::DraftReset, this, [this] {
            m_levels = m_document.ShownLevelDrafts();
            ItemsReset();
        });
        // A new check moves the fault mark but not the texts, so the copy stays.
        connect(&document, &FeederDocument::CheckChanged, this, [this] { LookChanged(); });
        m_levels = m_document.ShownLevelDrafts();
        ItemsReset();
    }

    std::size_t Items() const override { return m_levels.size(); }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return ItemListModel::headerData(section, orientation, role);
        return section == 0 ? LoadLevelsEditorTr("Level") : PowerFactorLabel();
    }

protected:
    QVariant ItemData(int row, int column, int role) const override
    {
        // The row is in range: data() turns away rows past the end and sends Add's row to
        // NewRowData.
        const feeder::LoadLevelDraft &level = m_levels[std::size_t(row)];
        const bool own = m_document.HasOwnLoadLevels();
        const feeder::DraftPlace place = column == 0 ? feeder::LoadLevelPlace(std::size_t(row))
                                                     : feeder::LoadLevelPowerFactorPlace(std::size_t(row));
        if (role == Qt::FontRole && !own) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        const QVariant data =
            FieldData(column == 0 ? level.level : level.powerFactor, m_document, place, role);
        // Tooltip and description alone go on from here, and just when the cell's own field has no
        // fault. The fault of the whole level is tried before the hints, so a hint does not hide
        // it.
        if (data.isValid() || (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole))
            return data;
        // A fault of the level as a whole (a field the window has no place for) marks its row.
        const DraftCheck &check = m_document.Check();
        if (!check.current && check.place.kind == feeder::DraftPlaceKind::LoadLevel &&
            check.place.index == std::size_t(row) && !check.place.key.empty())
            return Text(check.text);
        if (!own)
            return LoadLevelsEditorTr(
                "The engine's default level; change it to give the feeder levels of its own");
        // Reached with own levels only, since the default levels have returned above.
        if (column == 1 && level.powerFactor.Empty())
            return LoadLevelsEditorTr("Empty: the level is checked at each of the feeder's power factors");
        return QVariant();
    }

    void EditItem(int row, int column, const QString &typed) override
    {
        // Column 0 is the multiplier and column 1 the power factor, the same split ItemData uses,
        // so an edit lands on the field shown.
        m_document.EditField(column == 0 ? feeder::LoadLevelPlace(std::size_t(row))
                                         : feeder::LoadLevelPowerFactorPlace(std::size_t(row)),
                             typed);
    }
    void AddItem(const QString &typed) override { m_document.AddLoadLevel(typed); }
    void RemoveItem(int row) override { m_document.RemoveLoadLevel(std::size_t(row)); }

private:
    static QString LoadLevelsEditorTr(const char *text)
    {
        // The class has no Q_OBJECT, so a plain tr would look the texts up under ItemListModel;
        // here the context is "LoadLevels".
        return QCoreApplication::translate("LoadLevels", text);
    }

    FeederDocument &m_document;
    std::vector<feeder::LoadLevelDraft> m_levels;
};

// The power factors: the feeder's one, or its list.
class PowerFactorsModel : public ItemListModel {
public:
    explicit PowerFactorsModel(FeederDocument &document) : m_document(document)
    {
        const auto changed = [this] {
            m_factors = m_document.ShownPowerFactors();
            ItemsChanged();
        };
        connect(&document, &FeederDocument::PowerFactorsChanged, this, changed);
        // FieldChanged can carry places of other kinds too; just the two kinds of power factor
        // refill the list.
        connect(&document, &FeederDocument::FieldChanged, this, [changed](const feeder::DraftPlace &place) {
            if (place.kind == feeder::DraftPlaceKind::PowerFactor ||
                place.kind == feeder::DraftPlaceKind::PowerFactorItem)
                changed();
        });
        connect(&document, &FeederDocument::DraftReset, this, [this] {
            m_factors = m_document.ShownPowerFactors();
            ItemsReset();
        });
        connect(&document, &FeederDocument::CheckChanged, this, [this] { LookChanged(); });
        m_factors = m_document.ShownPowerFactors();
        ItemsReset();
    }

    std::size_t Items() const override { return m_factors.size(); }
    // Stops at one, where the base class would go down to none: of 2 factors one may go, of 1
    // none.
    bool MayRemove() const override { return Items() > 1; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }

protected:
    QVariant ItemData(int row, int, int role) const override
    {
        // Asked of the document rather than built from the row, as EditItem does too, so that mark
        // and edit mean the same field.
        const feeder::DraftPlace place = m_document.PowerFactorPlace(std::size_t(row));
        QVariant data = FieldData(m_factors[std::size_t(row)], m_document, place, role);
        // The list as a whole (empty, too long) marks every item.
        const DraftCheck &check = m_document.Check();
        // An item's own fault has filled data already and keeps its text.
        if (!data.isValid() && !check.current && check.place.kind == feeder::DraftPlaceKind::PowerFactor &&
            (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole))
            data = Text(check.text);
        return data;
    }

    void EditItem(int row, int, const QString &typed) override
    {
        m_document.EditField(m_document.PowerFactorPlace(std::size_t(row)), typed);
    }
    void AddItem(const QString &typed) override { m_document.AddPowerFactor(typed); }
    void RemoveItem(int row) override { m_document.RemovePowerFactor(std::size_t(row)); }

private:
    FeederDocument &m_document;
    std::vector<feeder::DraftField> m_factors;
};

}  // namespace

ListEditor *LoadLevelsEditor(FeederDocument &document)
{
    // No parent is given, so the caller takes the editor over, as a layout does; the editor owns
    // the model. Two columns give it a heading above its 4 rows.
    auto *editor = new ListEditor(new LoadLevelsModel(document), LoadLevelsLabel(),
                                  ListEditor::tr("Add Level"), ListEditor::tr("Remove Level"), 4);
    editor->Table()->setStatusTip(ListEditor::tr(
        "The load levels: each multiplies every section's load; a power factor of its own, or empty for the "
        "feeder's"));
    editor->AddButton()->setStatusTip(ListEditor::tr("Add a load level at the end of the list"));
    editor->RemoveButton()->setStatusTip(ListEditor::tr("Remove the chosen load level"));
    return editor;
}

ListEditor *PowerFactorsEditor(FeederDocument &document)
{
    // One column, so no heading, and 2 rows high; a longer list scrolls.
    auto *editor = new ListEditor(new PowerFactorsModel(document), PowerFactorsLabel(),
                                  ListEditor::tr("Add Factor"), ListEditor::tr("Remove Factor"), 2);
    editor->Table()->setStatusTip(
        ListEditor::tr("The loads' power factors, lagging, each above 0 and at most 1: every load level is "
                       "checked at each"));
    editor->AddButton()->setStatusTip(ListEditor::tr("Add a power factor at the end of the list"));
    editor->RemoveButton()->setStatusTip(ListEditor::tr("Remove the chosen power factor"));
    return editor;
}

}  // namespace vantrel::feeder_window
