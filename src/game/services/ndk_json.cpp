// Value objects <-> JSON for the bridge's parameters.

#include <cstdio>
#include <string>

#include "game/services/ndk_helper.h"
#include "platform/base/log.h"

// Dictionaries, arrays and strings are converted by recursion; any other value, null included,
// gives nullptr, and the level above then leaves that member out. The caller owns the returned
// reference. json_object_setn_new and json_array_append_new take over the child's reference even
// when they fail, so no child is released here.
json_t* NDKHelper::GetJsonFromObject(const loom::Value* obj) {
    if (!obj) return nullptr;
    if (const auto* dict = obj->asDictionary()) {
        json_t* out = json_object();
        for (const auto& [key, value] : dict->entries()) {
            json_t* member = GetJsonFromObject(value.get());
            if (!member) continue;
            // Jansson refuses a key that is not UTF-8; the member is then left out.
            if (json_object_setn_new(out, key.data(), key.size(), member) != 0) {
                loom::logLine("native: parameter key that is not UTF-8 left out");
            }
        }
        return out;
    }
    if (const auto* array = obj->asArray()) {
        json_t* out = json_array();
        // A skipped element leaves no gap: three items whose middle one cannot be converted become
        // an array of two, and the third moves to index 1.
        for (const auto& item : array->items()) {
            if (json_t* element = GetJsonFromObject(item.get()))
                json_array_append_new(out, element);
        }
        return out;
    }
    if (const auto* text = obj->asString()) {
        json_t* out = json_stringn(text->text().data(), text->text().size());
        if (!out) loom::logLine("native: parameter text that is not UTF-8 left out");
        return out;
    }
    return nullptr;
}

// Not an exact inverse of GetJsonFromObject: numbers and booleans come back as text, so 5 returns
// as "5" and true as "1". The JSON is only read; its reference stays with the caller.
loom::ValueRef NDKHelper::GetObjectFromJson(const json_t* json) {
    if (!json) return nullptr;
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            auto dict = std::make_shared<loom::DictionaryValue>();
            const char* key;
            size_t keyLength;
            json_t* member;
            json_object_keylen_foreach(const_cast<json_t*>(json), key, keyLength, member) {
                // A null member is not stored, so a JSON null and an absent key look the same in
                // the result.
                if (auto v = GetObjectFromJson(member)) dict->set(std::string(key, keyLength), v);
            }
            return dict;
        }
        case JSON_ARRAY: {
            auto array = std::make_shared<loom::ArrayValue>();
            array->reserve(json_array_size(json));
            for (size_t i = 0; i < json_array_size(json); ++i) {
                if (auto v = GetObjectFromJson(json_array_get(json, i))) array->append(v);
            }
            return array;
        }
        case JSON_STRING:
            return loom::makeString(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER:
            return loom::makeString(
                std::to_string(static_cast<long long>(json_integer_value(json))));
        case JSON_REAL: {
            char text[32];
            // "%g" keeps six significant digits: 2.0 becomes "2" and 1234567.5 becomes
            // "1.23457e+06". Even a long result such as "-1.23457e-308" fits the buffer easily.
            std::snprintf(text, sizeof text, "%g", json_real_value(json));
            return loom::makeString(text);
        }
        case JSON_TRUE:
            return loom::makeString("1");
        case JSON_FALSE:
            return loom::makeString("0");
        case JSON_NULL:
            return nullptr;
    }
    return nullptr;
}
