#pragma once
// What the colour and the local-feature file items share: one image file and
// one histogram of the item's own feature type, kept in the member the item
// names (featColor, featOpenCV) and reached through Self::feature(). The
// item adds its constructor and what only its mode has.
#include "app/AuxMemory.h"
#include "core/Node.h"
#include "core/NodeRecord.h"

#include <typeinfo>

template <class Self, class F>
class NodeHistogramFile : public Node
{
public:
    using Node::Node;
    using Node::operator=;

    void clear() override
    {
        strPath = QString();
        cLevel = 0;
        bChanged = false;
        self().feature().clear();
    }
    // Only from an item of the same class: base fields and histogram.
    void assignFrom(const Node *p) override
    {
        if (!p || typeid(*p) != typeid(Self))
            return;
        self() = *static_cast<const Self *>(p);
    }
    void clearFeature() override { self().feature().clear(); }
    void copyFeatureFrom(const Node *p) override
    {
        if (!p || typeid(*p) != typeid(Self))
            return;
        self().feature() = static_cast<const Self *>(p)->feature();
        bChanged = true;
    }
    QString filePath() const override { return strPath; }
    // Record: qint32 id; QString path; histogram; qint8 level.
    void read(QDataStream &in) override { NodeRecord::readFile(in, *this, self().feature()); }
    void write(QDataStream &out) const override { NodeRecord::writeFile(out, *this, self().feature()); }
    bool load(const QString &filePath) override { return loadRecordFile(filePath); }
    bool save(const QString &filePath) const override { return saveRecordFile(filePath); }
    int memorySize() const override
    {
        return int(memSizeString(strPath) + self().feature().memSize() + 70);
    }

private:
    Self &self() { return static_cast<Self &>(*this); }
    const Self &self() const { return static_cast<const Self &>(*this); }
};
