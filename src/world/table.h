#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace qm {

// A 1-based table of at most Limit records; there is no record 0.
//
// Records are allocated on first write, so a game that uses few records costs little. They are
// made in blocks of growing size (a fresh block is raw memory: a record is built only when
// first written), so a table of many records does not cost one allocation each.
// Reading a record that was never written (or an index outside 1..Limit) through the const
// accessors gives a default, unused record and allocates nothing. Records never move once
// allocated: references stay valid while other records are added.
//
// Non-const operator[] allocates the record; an index outside 1..Limit yields a scratch record
// that is reset on every such access, so a bad index never writes into the table. at() is the
// checked form: nullptr for 0, negative or > Limit. Read through a const table (or get()) when
// you only look, to avoid allocating records.
template <class T, int Limit>
class Table {
    static_assert(Limit > 0);

  public:
    static constexpr int kLimit = Limit;

    Table() = default;
    Table(Table&& other) noexcept { take(other); }
    Table& operator=(Table&& other) noexcept {
        if (this != &other) {
            destroyRecords();
            take(other);
        }
        return *this;
    }
    Table(const Table& other) { copyFrom(other); }
    Table& operator=(const Table& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }
    ~Table() { destroyRecords(); }

    static constexpr bool valid(int i) { return i >= 1 && i <= Limit; }
    static constexpr int limit() { return Limit; }

    // Read access; never allocates.
    const T& get(int i) const {
        const T* r = stored(i);
        return r ? *r : defaultRecord();
    }
    const T& operator[](int i) const { return get(i); }

    // Write access; allocates the record.
    T& operator[](int i) {
        if (T* r = at(i)) return *r;
        if (!scratch_) scratch_ = std::make_unique<T>();
        *scratch_ = T{};
        return *scratch_;
    }

    // Checked write access: nullptr for an index outside 1..Limit.
    T* at(int i) {
        if (!valid(i)) return nullptr;
        if (i > static_cast<int>(slots_.size())) {
            if (slots_.capacity() < static_cast<std::size_t>(i)) {
                slots_.reserve(
                    std::min<std::size_t>(Limit, std::max<std::size_t>(i, slots_.capacity() * 2)));
            }
            slots_.resize(i);
        }
        T*& slot = slots_[i - 1];
        if (!slot) slot = make();
        return slot;
    }
    // Checked read access: nullptr for an index outside 1..Limit, else the record or a default.
    const T* at(int i) const { return valid(i) ? &get(i) : nullptr; }

    // The record if it has been allocated, else nullptr.
    const T* stored(int i) const {
        if (i < 1 || i > static_cast<int>(slots_.size())) return nullptr;
        return slots_[i - 1];
    }

    // Highest index that may hold an allocated record; every record above it is unused.
    int extent() const { return static_cast<int>(slots_.size()); }

    // The allocated records in index order, as (index, record) pairs:
    //     for (auto [i, room] : world.rooms.records()) ...
    // The extent is read again at every step, so the loop may allocate records.
    auto records() { return Records<Table, T>{this}; }
    auto records() const { return Records<const Table, const T>{this}; }

    // Drops every record (all become default, unused records).
    void clear() {
        destroyRecords();
        slots_.shrink_to_fit();
        blocks_.shrink_to_fit();
    }

    // The default record that unwritten indices read as.
    static const T& defaultRecord() {
        static const T kDefault{};
        return kDefault;
    }

  private:
    template <class Owner, class Record>
    struct Records {
        struct Entry {
            int index;
            Record& record;
        };
        struct Iterator {
            Owner* table;
            int i;
            Entry operator*() const { return {i, *table->slots_[i - 1]}; }
            Iterator& operator++() {
                ++i;
                skipFree();
                return *this;
            }
            void skipFree() {
                while (i <= table->extent() && !table->slots_[i - 1])
                    ++i;
            }
            bool operator==(std::default_sentinel_t) const { return i > table->extent(); }
        };
        Owner* table;
        Iterator begin() const {
            Iterator it{table, 1};
            it.skipFree();
            return it;
        }
        std::default_sentinel_t end() const { return {}; }
    };

    // Raw memory for one record.
    struct alignas(T) Cell {
        std::byte bytes[sizeof(T)];
    };
    struct Block {
        std::unique_ptr<Cell[]> cells;
        int size = 0;
        int used = 0;
    };
    static constexpr int kFirstBlock = 4;
    static constexpr int kLargestBlock = 256;

    // A new record built from `args` in the next free cell.
    template <class... Args>
    T* make(const Args&... args) {
        if (blocks_.empty() || blocks_.back().used == blocks_.back().size) {
            // Each block holds as many records as the table has made so far, within limits.
            const int size = std::min({Limit - made_, kLargestBlock, std::max(kFirstBlock, made_)});
            blocks_.push_back(
                {std::unique_ptr<Cell[]>(new Cell[std::max(size, 1)]), std::max(size, 1), 0});
        }
        Block& block = blocks_.back();
        T* record = ::new (static_cast<void*>(&block.cells[block.used])) T(args...);
        ++block.used;
        ++made_;
        return record;
    }

    // Ends every record and frees the blocks; the table is empty afterwards.
    void destroyRecords() noexcept {
        for (T* record : slots_) {
            if (record) std::destroy_at(record);
        }
        slots_.clear();
        blocks_.clear();
        made_ = 0;
    }

    void take(Table& other) noexcept {
        slots_ = std::move(other.slots_);
        blocks_ = std::move(other.blocks_);
        made_ = other.made_;
        scratch_ = std::move(other.scratch_);
        other.slots_.clear();
        other.blocks_.clear();
        other.made_ = 0;
    }

    void copyFrom(const Table& other) {
        destroyRecords();
        slots_.resize(other.slots_.size());
        for (std::size_t i = 0; i < other.slots_.size(); ++i) {
            if (other.slots_[i]) slots_[i] = make(*other.slots_[i]);
        }
        scratch_.reset();
    }

    std::vector<T*> slots_;      // the record of each index, or null while unwritten
    std::vector<Block> blocks_;  // where the records live; a block never moves
    int made_ = 0;               // records made since the table was last emptied
    std::unique_ptr<T> scratch_;
};

// First index 1..Limit whose name (as given by `name(record)`) equals `key` exactly; -1 when
// none. An empty key never matches: records with empty names are free.
template <class T, int Limit, class NameOf, class Key>
int findByName(const Table<T, Limit>& table, const Key& key, NameOf name) {
    if (key.empty()) return -1;
    // The hottest lookup of the scripts: an index loop, which the compiler keeps tighter than
    // the records() range.
    for (int i = 1; i <= table.extent(); ++i) {
        const T* r = table.stored(i);
        if (r && name(*r) == key) return i;
    }
    return -1;
}

// First index 1..Limit whose record is free (empty name); -1 when the table is full.
template <class T, int Limit, class NameOf>
int firstFree(const Table<T, Limit>& table, NameOf name) {
    for (int i = 1; i <= table.extent(); ++i) {
        const T* r = table.stored(i);
        if (!r || name(*r).empty()) return i;
    }
    return table.extent() < Limit ? table.extent() + 1 : -1;
}

}  // namespace qm
