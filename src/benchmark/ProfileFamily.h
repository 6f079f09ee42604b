#pragma once
// What one benchmark family (bytes, colour, local features) adds to the run
// that all three share (ProfileRun.h): its positional arguments, its
// collection and search, and how brute force compares two items.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class Data;
class Node;
class PipelineMaster;
struct ProfileStreams;

class ProfileFamily
{
public:
    virtual ~ProfileFamily() = default;

    // " -prof \"bf\" (targetPath)" and the like.
    virtual QString usageLine() const = 0;
    // Arguments between the keyword and the target path.
    virtual int argumentsBeforeTarget() const { return 0; }
    // Reads those arguments; false (after saying why) ends the run.
    virtual bool readArguments(const QStringList &args, const ProfileStreams &io);
    // Just before the search; false (after saying why) ends the run.
    virtual bool prepare(const ProfileStreams &io);

    // An empty collection of the family; null when this build has no search
    // of the family.
    virtual std::unique_ptr<Data> makeCollection() = 0;
    // The search master over targets into data (made by makeCollection).
    virtual std::unique_ptr<PipelineMaster> makeSearch(Data *data, const QStringList &targets) = 0;

    // Hits are counted per similarity bin, and listed pairs carry their text.
    virtual bool hasSimilarity() const { return true; }
    // Brute force: whether the two items of data form a pair, with its text
    // and value. By default every two items do, compared directly.
    virtual bool bruteForcePair(Data &data, Node *a, Node *b, QByteArray *text, float *value) const;
};

// The families of "bf", "cf" and "opencv"; null for any other keyword.
std::unique_ptr<ProfileFamily> profileFamily(const QString &keyword);
