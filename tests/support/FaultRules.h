#pragma once
// Rules of the file-fault layer for one test, removed when it goes: the
// failures that otherwise need root, chattr, a full disk or a second file
// system, made on demand.
#include "platform/FileFaults.h"

#include <QString>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

class FaultRules
{
public:
    using FileOp = Platform::FileOp;
    using Match = Platform::FileFault::Match;
    using Side = Platform::FileFault::Side;

    // Calls of op on path (see FileFault) fail with error from the first-th
    // on, count of them (0: all).
    FaultRules &add(FileOp op, const QString &path, Match match, int error, int first = 1, int count = 0,
                    Side side = Side::Either)
    {
        Platform::FileFault f;
        f.op = op;
        f.path = path;
        f.match = match;
        f.side = side;
        return push(f, error, first, count);
    }

    // The same for the paths that test accepts.
    FaultRules &add(FileOp op, const std::function<bool(const QString &)> &test, int error, int first = 1,
                    int count = 0)
    {
        Platform::FileFault f;
        f.op = op;
        f.pathTest = test;
        return push(f, error, first, count);
    }

    // Every move of from (or of what is below it) finds another file system.
    FaultRules &acrossFileSystems(const QString &from) { return add(FileOp::Move, from, Match::Under, EXDEV); }

    // dir as if on a file system of its own: no path there is on the same
    // drive as one elsewhere, and every move into it or out of it finds
    // another file system.
    FaultRules &otherFileSystem(const QString &dir)
    {
        add(FileOp::Device, dir, Match::Under, EXDEV);
        return add(FileOp::Move, dir, Match::Under, EXDEV);
    }

    // Every write to a path ending with tail fails as on a full disk.
    FaultRules &fullFor(const QString &tail) { return add(FileOp::Write, tail, Match::EndsWith, ENOSPC); }

    // As an immutable entry (chattr +i): neither it nor what it holds is
    // renamed, removed or written, and nothing new is made in it.
    FaultRules &immutable(const QString &path)
    {
        for (const FileOp op :
             {FileOp::Move, FileOp::Rename, FileOp::Remove, FileOp::Open, FileOp::MakeDir, FileOp::Link})
            add(op, path, Match::Under, EPERM);
        return *this;
    }

    // As an append-only folder (chattr +a): entries come in, but neither it
    // nor any of them is renamed away or removed.
    FaultRules &appendOnly(const QString &path)
    {
        add(FileOp::Move, path, Match::Under, EPERM, 1, 0, Side::From);
        add(FileOp::Rename, path, Match::Under, EPERM, 1, 0, Side::From);
        return add(FileOp::Remove, path, Match::Under, EPERM);
    }

    // How many calls the rules matched so far, all rules added.
    int hits() const
    {
        int n = 0;
        for (const auto &r : rules)
            n += r->hits();
        return n;
    }
    // Whether every rule matched a call: each failure the test set up was met.
    bool allMet() const
    {
        for (const auto &r : rules)
            if (r->hits() == 0)
                return false;
        return true;
    }
    void clear() { rules.clear(); }

private:
    FaultRules &push(Platform::FileFault f, int error, int first, int count)
    {
        f.error = error;
        f.first = first;
        f.count = count;
        rules.push_back(std::make_unique<Platform::ScopedFileFault>(f));
        return *this;
    }

    std::vector<std::unique_ptr<Platform::ScopedFileFault>> rules;
};
