#pragma once
// What the local-feature folder and group items share: the names, one
// keypoint histogram per name (or fewer, until the rest is computed), the
// memory estimate and the sample the group index files.
#include "core/NodeNames.h"
#include "features/Feature.h"

#include <QList>

class NodeOpenCVList : public NodeNames
{
public:
    void clear() override;
    // Histograms go, names stay.
    void clearFeature() override;
    bool load(const QString &filePath) override;
    bool save(const QString &filePath) const override;
    int memorySize() const override;

    // Pointers to the histograms the GrpSimType mode picks, in list order
    // (FRIST the first, BOUND2 up to two from each end without overlap, FULL
    // all, any other mode none); valid while the list is unchanged.
    void sampleFeatures(int mode, QList<FeatureOpenCV *> &out);

    QList<FeatureOpenCV> lFeatures;

protected:
    NodeOpenCVList() = default;
    NodeOpenCVList(int id, const QString &path, const QList<QString> &names,
                   const QList<FeatureOpenCV> &features, quint8 level);
    NodeOpenCVList(const NodeOpenCVList &) = default;
    NodeOpenCVList &operator=(const NodeOpenCVList &) = default;
    using Node::operator=;

    // Base fields, names and histograms of another folder or group item.
    void takeListFrom(const NodeOpenCVList &other);
};
