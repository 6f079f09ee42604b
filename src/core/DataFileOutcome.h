#pragma once
// What a load or a save of a data file came to. The threads make their end
// text from it; callers look at the kind (and the count of missing items),
// never at the translated text.
#include <QString>

struct DataFileOutcome
{
    enum class Kind {
        Done,        // loaded, or saved and put in the target's place
        Stopped,     // stopped on request: the collection (or the old file) is as it was
        FailedOpen,  // a load could not open the file for reading
        Foreign,     // not a file this reader takes: another mode or version, or no data file
        Damaged,     // this reader's magic, but the content cannot be read whole
        FailedWrite  // a save could not write its file or put it in place
    };

    Kind kind = Kind::Done;
    QString strPath;  // the data file, as the caller gave it
    // A load that is Done: placeholders of a cache save whose content was not
    // found (the cache folder is gone, not tied to this file, or lacks their
    // block). They are left out with their pairs.
    int nMissing = 0;

    bool isDone() const { return kind == Kind::Done; }
    // Foreign or Damaged: both are "ERR UnSupport Format" for the user.
    bool isRefused() const { return kind == Kind::Foreign || kind == Kind::Damaged; }
};
