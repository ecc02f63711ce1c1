#include "json_document.h"

#include <utility>

namespace vantrel::feeder {

namespace {

// nlohmann's error for a number beyond the range of its float type.
constexpr int NumberOverflowId = 406;

// Builds the document as nlohmann's own DOM parser does, but refuses a key
// that an object already holds: nlohmann keeps the last of them silently,
// and a feeder whose file says two things about one field must not be
// checked as if it said one.
class DocumentBuilder {
public:
    using number_integer_t = FeederJson::number_integer_t;
    using number_unsigned_t = FeederJson::number_unsigned_t;
    using number_float_t = FeederJson::number_float_t;
    using string_t = FeederJson::string_t;
    using binary_t = FeederJson::binary_t;

    explicit DocumentBuilder(std::string_view text) : m_text(text) {}

    FeederJson TakeRoot() { return std::move(m_root); }

    bool null() { return Add(FeederJson(nullptr)); }
    bool boolean(bool value) { return Add(FeederJson(value)); }
    bool number_integer(number_integer_t value) { return Add(FeederJson(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(FeederJson(value)); }
    bool number_float(number_float_t value, const string_t &) { return Add(FeederJson(value)); }
    bool string(string_t &value) { return Add(FeederJson(std::move(value))); }
    bool binary(binary_t &value) { return Add(FeederJson::binary(std::move(value))); }

    bool start_object(std::size_t)
    {
        Open(FeederJson::object());
        return true;
    }

    bool key(string_t &key)
    {
        const FeederJson &object = *m_open.back().container;
        if (object.find(key) != object.end())
            Reject(PlaceOf(Step::InnermostContainer).Key(key), "given more than once");
        m_open.back().key = std::move(key);
        return true;
    }

    bool end_object() { return Close(); }

    bool start_array(std::size_t)
    {
        Open(FeederJson::array());
        return true;
    }

    bool end_array() { return Close(); }

    bool parse_error(std::size_t byte, const std::string &, const FeederJson::exception &error)
    {
        // A number beyond the extended range is well-formed JSON: it is the
        // value's fault, named by its path as every other value's is.
        if (error.id == NumberOverflowId)
            Reject(PlaceOf(Step::NextValue), "must be a finite number");
        // nlohmann counts the byte it stopped at from 1; its own line and
        // column count bytes and miss a line end it read ahead.
        std::string_view what = error.what();
        if (const std::size_t colon = what.find(": "); colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
        Reject(PlaceOfOffset(m_text, byte == 0 ? 0 : byte - 1), std::string(what));
    }

private:
    struct OpenContainer {
        FeederJson *container;
        std::string key;  // objects: the key whose value comes next
    };

    FeederJson *Insert(FeederJson &&value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        OpenContainer &parent = m_open.back();
        if (parent.container->is_array()) {
            parent.container->push_back(std::move(value));
            return &parent.container->back();
        }
        FeederJson &slot = (*parent.container)[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool Add(FeederJson &&value)
    {
        Insert(std::move(value));
        return true;
    }

    void Open(FeederJson &&container) { m_open.push_back({Insert(std::move(container)), {}}); }

    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    enum class Step { InnermostContainer, NextValue };

    // The place of the innermost open container, or of the value it is
    // about to receive. Each open array's element in progress is its last;
    // the value to come is an array's next element or an object's pending
    // key. Nothing open: the top level.
    FieldPlace PlaceOf(Step step) const
    {
        FieldPlace place;
        for (std::size_t i = 0; i < m_open.size(); ++i) {
            const bool innermost = i + 1 == m_open.size();
            if (innermost && step == Step::InnermostContainer)
                break;
            const OpenContainer &open = m_open[i];
            if (open.container->is_array())
                place = place.Index(innermost ? open.container->size() : open.container->size() - 1);
            else
                place = place.Key(open.key);
        }
        return place;
    }

    std::string_view m_text;
    FeederJson m_root;
    std::vector<OpenContainer> m_open;
};

}  // namespace

TextPlace PlaceOfOffset(std::string_view text, std::size_t offset)
{
    TextPlace place;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

FeederJson ParseJsonDocument(std::string_view text)
{
    DocumentBuilder builder(text);
    FeederJson::sax_parse(text, &builder);
    return builder.TakeRoot();
}

}  // namespace vantrel::feeder
