#include "field_binder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

#include "draft_check.h"
#include "draft_fields.h"
#include "fault_look.h"
#include "feeder_document.h"

namespace vantrel::feeder_window {

namespace {

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

FieldBinder::Covers Only(const feeder::DraftPlace &place)
{
    return [place](const feeder::DraftPlace &other) { return other == place; };
}

}  // namespace

FieldBinder::FieldBinder(FeederDocument &document, ShowLabel showLabel, QObject *parent)
    : QObject(parent), m_document(document), m_showLabel(std::move(showLabel))
{
    connect(&document, &FeederDocument::FieldChanged, this,
            [this](const feeder::DraftPlace &place) { Refresh(place); });
    connect(&document, &FeederDocument::DraftReset, this, [this] { RefreshAll(); });
    connect(&document, &FeederDocument::CheckChanged, this, [this] { ShowFault(m_document.Check()); });
}

void FieldBinder::BindEdit(QLineEdit *edit, const feeder::DraftPlace &place, QLabel *message)
{
    auto refresh = [this, edit, place] {
        const feeder::DraftField *field = feeder::FieldAt(m_document.Draft(), place);
        const QString text = field ? Text(field->text) : QString();
        if (edit->text() != text)
            edit->setText(text);
    };
    const auto commit = [this, edit, place] { m_document.EditField(place, edit->text()); };
    connect(edit, &QLineEdit::editingFinished, this, commit);
    m_bindings.push_back({Only(place), edit, message, refresh, commit});
    refresh();
    m_showLabel(message, false);
}

void FieldBinder::BindChoice(QComboBox *box, const feeder::DraftPlace &place,
                             const std::vector<std::string> &values, QLabel *message,
                             const QStringList &labels, int emptyIs)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        box->addItem(i < std::size_t(labels.size()) ? labels[qsizetype(i)] : Text(values[i]),
                     Text(values[i]));
    const int choices = box->count();
    auto refresh = [this, box, place, choices, emptyIs] {
        const feeder::DraftField *field = feeder::FieldAt(m_document.Draft(), place);
        const QString text = field ? Text(field->text) : QString();
        int at = field && !field->keptJson ? box->findData(text) : -1;
        if (field && field->Empty() && emptyIs >= 0)
            at = emptyIs;
        if (at < 0 || at >= choices) {
            // The file's own text, which none of the choices is.
            if (box->count() == choices)
                box->addItem(text);
            else
                box->setItemText(choices, text);
            box->setItemData(choices, QVariant());
            at = choices;
        } else if (box->count() > choices) {
            box->removeItem(choices);
        }
        if (box->currentIndex() != at)
            box->setCurrentIndex(at);
    };
    connect(box, &QComboBox::activated, this, [this, box, place, choices, emptyIs](int index) {
        if (index < 0 || index >= choices)
            return;
        const feeder::DraftField *field = feeder::FieldAt(m_document.Draft(), place);
        if (index == emptyIs) {
            // The default, which the file need not name: empty, unless the file named it.
            if (field && !field->keptJson &&
                (field->Empty() || Text(field->text) == box->itemData(index).toString()))
                return;
            m_document.EditField(place, QString());
            return;
        }
        m_document.EditField(place, box->itemData(index).toString());
    });
    m_bindings.push_back({Only(place), box, message, refresh, nullptr});
    refresh();
    m_showLabel(message, false);
}

void FieldBinder::BindOther(QWidget *control, Covers covers, QLabel *message, std::function<void()> refresh,
                            std::function<void()> commit)
{
    m_bindings.push_back({std::move(covers), control, message, std::move(refresh), std::move(commit)});
    m_bindings.back().refresh();
    m_showLabel(message, false);
}

void FieldBinder::CommitFocused()
{
    for (const Binding &binding : m_bindings)
        if (binding.commit &&
            (binding.control->hasFocus() || binding.control->isAncestorOf(QApplication::focusWidget())))
            binding.commit();
}

void FieldBinder::Refresh(const feeder::DraftPlace &place)
{
    for (const Binding &binding : m_bindings)
        if (binding.covers(place))
            binding.refresh();
}

void FieldBinder::RefreshAll()
{
    for (const Binding &binding : m_bindings) binding.refresh();
}

bool FieldBinder::ShowFault(const DraftCheck &check)
{
    bool shown = false;
    m_marked = nullptr;
    for (const Binding &binding : m_bindings) {
        const bool here = !check.current && binding.covers(check.place);
        const QString message = here ? Text(check.text) : QString();
        MarkControl(binding.control, here, message);
        if (binding.message) {
            if (binding.message->text() != message)
                binding.message->setText(message);
            m_showLabel(binding.message, here);
        }
        if (here && !m_marked)
            m_marked = binding.control;
        shown = shown || here;
    }
    return shown;
}

}  // namespace vantrel::feeder_window
