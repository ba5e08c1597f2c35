#pragma once
// The base of every saved record: a plain object written as one JSON text
// under its Key and kept by the current DataProvider. A record type derives
// from JsonRecord<Self, Base> and declares its fields with ENGINE_FIELDS or
// ENGINE_FIELDS_DERIVED; without both it does not compile.
//
// Records are engine objects so that replies arriving later, listeners and
// the registry hold them by Ref: a reply for a record that is gone does nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/event/event.hpp"
#include "engine/json/json.hpp"
#include "engine/object/object.hpp"

namespace Ondravex::Data {

class DataProvider;

class BaseData : public engine::Object, public engine::json::PolymorphicRecord {
public:
    using ResultCallback = std::function<void(bool succeeded)>;
    using LoadedCallback = std::function<void()>;

    BaseData() = default;
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;
    ~BaseData() override = default;

    // The storage key of the record type.
    virtual std::string_view Key() const = 0;
    // The localized display name, shown while the records load.
    virtual std::string Name() const = 0;
    // Runs when the store holds nothing for the key, at most once per object,
    // for the record to fill in its first values.
    virtual void OnNoData() {}

    // The record JSON: public fields by name, in declaration order, no white
    // space. Reading overwrites the members present and keeps the others.
    virtual std::string ToJson() const = 0;
    virtual engine::json::ReadResult FromJson(std::string_view text) = 0;

    // The text is computed now; OnSaved is raised only when the provider says
    // it was stored, before onSaved hears the answer. While StoredTextUnread,
    // nothing is asked of the provider and onSaved hears false (logged).
    void Save(DataProvider& provider, ResultCallback onSaved = {});
    // Through GameData::DataProvider().
    void Save(ResultCallback onSaved = {});

    // An absent key, a null or an empty text count as no data. A text that
    // cannot be read in full is logged, copied to "<Key>.corrupt" before
    // onLoaded runs, and leaves the record's values as they were (members that
    // did read are taken). A read the back end could not make is logged and
    // leaves the values as they were, without OnNoData, and marks the record
    // StoredTextUnread. onLoaded runs in every case. The load holds on to the
    // provider until its last answer, even if it stops being the current one.
    void Load(std::shared_ptr<DataProvider> provider, LoadedCallback onLoaded = {});
    void Load(LoadedCallback onLoaded = {});

    // The fields in memory are left as they are.
    void Delete(DataProvider& provider, ResultCallback onDeleted = {});
    void Delete(ResultCallback onDeleted = {});

    // A component binds its listener to itself (engine::BindToOwner).
    engine::ListenerToken ListenOnSaved(std::function<void()> listener);
    void UnlistenOnSaved(engine::ListenerToken listener);

    std::string_view ObjectName() const override { return Key(); }

    // Raised after each successful save of this record; not part of its text.
    engine::Event<> OnSaved;
    // Set once OnNoData has run for this object; not part of its text.
    bool noDataInitialized = false;

    // True after a load whose read of the store failed, until a load reads it:
    // the stored text may hold progress, so the record is not saved over it.
    bool StoredTextUnread() const { return storedTextUnread_; }

    // The suffix of the key that keeps an unreadable stored text.
    static constexpr std::string_view kCorruptSuffix = ".corrupt";

private:
    void NoData();
    void Unread();

    bool storedTextUnread_ = false;
};

// Gives a record type its JSON from its field list. Base is BaseData or an
// abstract record such as CurrencyData.
template <class Self, class Base = BaseData>
class JsonRecord : public Base {
public:
    std::string ToJson() const final { return engine::json::Write(self()); }
    engine::json::ReadResult FromJson(std::string_view text) final {
        return engine::json::Read(self(), text, this->Key());
    }
    std::shared_ptr<engine::json::PolymorphicRecord> CopyAsRunTimeClass() const final {
        return engine::json::CopyOf(self());
    }

private:
    static constexpr void CheckFields() {
        static_assert(engine::json::Record<Self>,
                      "declare the record's fields with ENGINE_FIELDS, or with "
                      "ENGINE_FIELDS_DERIVED over a record base");
    }
    const Self& self() const {
        CheckFields();
        return static_cast<const Self&>(*this);
    }
    Self& self() {
        CheckFields();
        return static_cast<Self&>(*this);
    }
};

}  // namespace Ondravex::Data
