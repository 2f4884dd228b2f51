/*
 * Implements the checked views of a value, the dictionary lookups built on them, and helpers that
 * build text values. The pointers returned are borrowed and do not keep the value alive.
 */
#include "platform/values/value.h"

namespace loom {

const StringValue* Value::asString() const {
    // Each kind is set by the constructor of just one final class, so a matching kind makes the
    // cast valid.
    return kind_ == Kind::String ? static_cast<const StringValue*>(this) : nullptr;
}

const ArrayValue* Value::asArray() const {
    return kind_ == Kind::Array ? static_cast<const ArrayValue*>(this) : nullptr;
}

const DictionaryValue* Value::asDictionary() const {
    return kind_ == Kind::Dictionary ? static_cast<const DictionaryValue*>(this) : nullptr;
}

const Value* DictionaryValue::find(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

const std::string* DictionaryValue::findText(std::string_view key) const {
    const Value* v = find(key);
    const StringValue* s = v ? v->asString() : nullptr;
    return s ? &s->text() : nullptr;
}

std::shared_ptr<StringValue> makeString(std::string text) {
    return std::make_shared<StringValue>(std::move(text));
}

std::shared_ptr<DictionaryValue> makeTextDictionary(
    std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    auto d = std::make_shared<DictionaryValue>();
    // With a repeated key the last text wins, as set() replaces.
    for (const auto& [key, text] : members) d->set(std::string(key), makeString(std::string(text)));
    return d;
}

}  // namespace loom
