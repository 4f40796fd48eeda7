#pragma once
// Test support for the SQLite profile: a VFS that fails on demand.
#include <sqlite3.h>

#include <cstring>

namespace yearling::testing {

// A VFS over the default one whose writes and truncates fail with `fault` while it is not SQLITE_OK, whose
// reads of the main database fail while `failing_reads` says so, and whose WAL index cannot be mapped
// while `shm_fault` is set: a full disk or a failing one, on demand and at an exact moment.
class FaultVfs {
public:
    static constexpr const char* kName = "yearling-fault";
    int fault = SQLITE_OK;
    int writes_before_fault = 0; // writes that still pass once `fault` is set (a failure mid-transaction)
    int read_fault = SQLITE_IOERR_READ; // what a failing read returns
    int failing_reads = 0;              // reads of the main database still to fail; -1: every one
    int shm_fault = SQLITE_OK;          // the WAL index cannot be mapped (a disk too full to grow -shm)

    FaultVfs() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = kName;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultVfs::open;
        sqlite3_vfs_register(&vfs_, 0);
    }
    ~FaultVfs() { sqlite3_vfs_unregister(&vfs_); }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        sqlite3_file* real; // right after this struct, in the space SQLite gave us
        bool main_db;
    };
    static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return file(f).real; }
    static int fault_of(sqlite3_file* f) { return file(f).owner->fault; }
    static int write_fault_of(sqlite3_file* f) {
        FaultVfs& owner = *file(f).owner;
        if (owner.fault == SQLITE_OK) return SQLITE_OK;
        if (owner.writes_before_fault > 0) {
            --owner.writes_before_fault;
            return SQLITE_OK;
        }
        return owner.fault;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out_flags) {
        auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
        File& wrapped = file(f);
        wrapped.owner = owner;
        wrapped.main_db = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        wrapped.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
        const int result = owner->base_->xOpen(owner->base_, name, wrapped.real, flags, out_flags);
        wrapped.base.pMethods = wrapped.real->pMethods != nullptr ? &kMethods : nullptr;
        return result;
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            FaultVfs& owner = *file(f).owner;
            if (file(f).main_db && owner.failing_reads != 0) {
                if (owner.failing_reads > 0) --owner.failing_reads;
                // A short read hands back zeros where the bytes did not come, as the real VFS does.
                if (owner.read_fault == SQLITE_IOERR_SHORT_READ)
                    std::memset(b, 0, static_cast<std::size_t>(n));
                return owner.read_fault;
            }
            return real(f)->pMethods->xRead(real(f), b, n, at);
        },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            const int fault = write_fault_of(f);
            return fault != SQLITE_OK ? fault : real(f)->pMethods->xWrite(real(f), b, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return fault_of(f) != SQLITE_OK ? fault_of(f) : real(f)->pMethods->xTruncate(real(f), size);
        },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
        [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (file(f).owner->shm_fault != SQLITE_OK) return file(f).owner->shm_fault;
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        },
    };

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
};

} // namespace yearling::testing
