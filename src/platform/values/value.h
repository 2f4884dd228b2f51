#pragma once
// Plain value objects the game hands across the native bridge: text, numbers, flags, and
// lists and dictionaries of them. Values are shared read-only once built (ValueRef); a
// dictionary or array is filled while it is still owned as a mutable object.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loom {

class Value;
class StringValue;
class ArrayValue;
class DictionaryValue;
using ValueRef = std::shared_ptr<const Value>;

class Value {
  public:
    enum class Kind { String, Number, Bool, Array, Dictionary };

    virtual ~Value() = default;
    Kind kind() const { return kind_; }

    // Checked views: null when the value is of another kind.
    const StringValue* asString() const;
    const ArrayValue* asArray() const;
    const DictionaryValue* asDictionary() const;

  protected:
    explicit Value(Kind k) : kind_(k) {}

  private:
    Kind kind_;
};

class StringValue final : public Value {
  public:
    explicit StringValue(std::string text) : Value(Kind::String), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

class NumberValue final : public Value {
  public:
    explicit NumberValue(double v) : Value(Kind::Number), value_(v) {}
    double value() const { return value_; }

  private:
    double value_;
};

class BoolValue final : public Value {
  public:
    explicit BoolValue(bool v) : Value(Kind::Bool), value_(v) {}
    bool value() const { return value_; }

  private:
    bool value_;
};

class ArrayValue final : public Value {
  public:
    ArrayValue() : Value(Kind::Array) {}
    void reserve(std::size_t n) { items_.reserve(n); }
    void append(ValueRef v) { items_.push_back(std::move(v)); }
    std::size_t size() const { return items_.size(); }
    // Null for an index past the end.
    const Value* at(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    const std::vector<ValueRef>& items() const { return items_; }

  private:
    std::vector<ValueRef> items_;
};

// Text keys, kept sorted so that what is built from a dictionary comes out the same each run.
class DictionaryValue final : public Value {
  public:
    DictionaryValue() : Value(Kind::Dictionary) {}
    // Replaces an earlier value under the same key.
    void set(std::string key, ValueRef v) { entries_[std::move(key)] = std::move(v); }
    // Null when the key is absent.
    const Value* find(std::string_view key) const;
    // The key's text, or null when it is absent or not a string.
    const std::string* findText(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }
    const std::map<std::string, ValueRef, std::less<>>& entries() const { return entries_; }

  private:
    std::map<std::string, ValueRef, std::less<>> entries_;
};

// Short-hands for the common case of a dictionary of texts, e.g. {"bundleid": "loadADMob"}.
std::shared_ptr<StringValue> makeString(std::string text);
std::shared_ptr<DictionaryValue> makeTextDictionary(
    std::initializer_list<std::pair<std::string_view, std::string_view>> members);

}  // namespace loom
