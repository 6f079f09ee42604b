#pragma once
// One benchmark run, the same for every family: argument checks, answer
// files, the search, the counts, the listing and the score.
#include <QStringList>

class ProfileFamily;
struct ProfileStreams;

// args: the keyword and what follows it.
void runProfile(QStringList args, ProfileFamily &family, const ProfileStreams &io);
