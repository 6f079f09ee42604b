#pragma once
// The keypoint histograms of a group's representative images, picked as for
// the digests (samplePick by GrpSimType, image names only). out is emptied
// and gets one histogram per picked image in picked order, also when one
// comes out empty (an unreadable picture, no keypoint). Zip entries are
// fingerprinted from their bytes.
#include "app/AuxZip.h"

#include <QList>
#include <QString>
#include <QStringList>

class FeatureOpenCV;
class ImgFeatureOpenCV;

// picks (when given) gets the place in files of each histogram of *out.
void sampleFileFeaturesOpenCV(const QStringList &files, const ImgFeatureOpenCV *config,
                              QList<FeatureOpenCV> *out, int grpSimType, QList<int> *picks = nullptr);
void sampleDirFileFeaturesOpenCV(const QString &folder, const QStringList &names,
                                 const ImgFeatureOpenCV *config, QList<FeatureOpenCV> *out,
                                 int grpSimType);
void sampleZipEntryFeaturesOpenCV(const QList<ZipEntry> &entries, const ImgFeatureOpenCV *config,
                                  QList<FeatureOpenCV> *out, int grpSimType);
// The same over entries listed without bytes (zipEntryInfoList of archive):
// only the picked members are read and decoded, one at a time, each bounded
// by kZipMemberMaxBytes and kZipMemberMaxRatio, and held (from its read to
// its histogram) within sampledMemberBudget, shared by every thread that
// samples. A picked member that cannot be read so (logged) stays in
// *entries as a stand-in with an empty histogram, a member without a match.
// picks (when given) gets the place in *entries of each histogram of *out.
void sampleZipMemberFeaturesOpenCV(const QString &archive, QList<ZipEntry> *entries, const ImgFeatureOpenCV *config,
                                   QList<FeatureOpenCV> *out, int grpSimType, QList<int> *picks = nullptr);
