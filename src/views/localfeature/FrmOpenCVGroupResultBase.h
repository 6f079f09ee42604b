#pragma once
// The result view of the local-feature group mode (OpenCVG, mode code 19):
// an item is a folder of images or a zip archive, over its DataOpenCVGroup
// (the detector configuration of the view's mode-list entry); searches with
// ThreadOpenCVGroup, rechecks with ThreadOpenCVGroupReNode (repair by
// B_RENODE_REPAIR), pair rebuilds with ThreadOpenCVReEdge.
//
// It stands on the histogram view (HistogramResultView.h), the folder views
// (FolderResultView.h: file view, file edits and their callbacks) and what
// both group views share (GroupResultView.h: copy-name rule, archive
// thumbnails, ".zip" kept in typed names, folder <-> zip conversion). Its
// own: the three ratios of a group pair "a/b/c" (OpenCVGroupRules.h) shown
// while a thread runs when the matched ratio is not 0, every pair on a
// review (most similar text first), a re-checked pair whose ratio fell to 0
// leaving its row; the data info "N:%1 / E:%2 / V:%3" whatever COMP_TYPE;
// the property text with the first histogram's size; the group file view
// DlgFileViewOpenCV2.
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/ThreadOpenCVReEdge.h"
#include "views/FolderResultView.h"
#include "views/GroupResultView.h"
#include "views/HistogramResultView.h"

using OpenCVGroupFamily = HistogramResultView<DataOpenCV<KDTreeOpenCV2>, ThreadOpenCVReEdge>;
using OpenCVGroupFolders = FolderResultView<OpenCVGroupFamily, DataOpenCVGroup>;
using OpenCVGroupBase = GroupResultView<OpenCVGroupFolders, DataOpenCVGroup, NodeOpenCVGroup>;

class FrmOpenCVGroupResultBase : public OpenCVGroupBase
{
    Q_OBJECT
public:
    // The collection takes the detector configuration (may be null: then
    // nothing can be fingerprinted, as for a collection without one).
    explicit FrmOpenCVGroupResultBase(std::unique_ptr<ImgFeatureOpenCV> feature = nullptr,
                                      QWidget *parent = nullptr);

    // The text of the information box of an item.
    static QString nodeInfoText(const NodeOpenCVGroup &item);

public slots:
    void slotPopupFileZip() override { OpenCVGroupBase::slotPopupFileZip(); }
    QString strViewInfo() override;

protected:
    // The matched-files ratio now; false when the collection gives none.
    bool pairValue(Node *a, Node *b, float *value) override;
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    // Every pair of the set, most similar text first.
    void reviewRange(const PairFilterSettings &f, int set, int &begin, int &end) override;
    // A pair whose ratio fell to 0 loses its row (and leaves unless its
    // level is above the default); a pair without a value keeps it.
    bool pairStillLinks(Node *a, Node *b) override;
    // The own items.
    int reNodeSkipMax() const override;
    QString propertyText(Node *n) const override;
    FileViewDialog *newFileView() override;
    void fillFileView(const QList<void *> &items, Node *a, Node *b) override;
    // Names and sampled histograms by GRP_SIM_TYPE, as the collection reads
    // a group.
    NodeOpenCVGroup *readConvertedGroup(const QString &target, const QStringList &images,
                                        const NodeOpenCVGroup &old) const override;
};
