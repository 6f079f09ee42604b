/*
 * Runs a group view's own zip step for a walk: each conversion rebuilds the view's rows, selects
 * the item if it has one, waits for the step and empties the rows again. The collection handed out
 * is the view's, so the walk's edits are what the next conversion sees.
 */
#include "support/GroupViewHost.h"

#include "views/AnsweredGroupViews.h"
#include "views/ViewRun.h"

#include <QSignalSpy>

namespace {

class ViewHost : public GroupViewHost
{
public:
    explicit ViewHost(std::unique_ptr<ModeResultView> view) : pView(std::move(view)) {}

    Data &data() const override { return *pView->getData(); }

    bool convert(Node *item, bool *shown, QString *why) override
    {
        why->clear();
        // The rows of the collection as the walk left it.
        pView->slotReView();
        *shown = pView->model()->showsNode(item);
        bool done = false;
        if (*shown) {
            selectItem(pView.get(), item);
            QSignalSpy message(pView.get(), &Frm::sig_StatusMessage);
            done = stepAndWait(
                pView.get(),
                [this] {
                    pView->slotPopupFileZip();
                    return pView->isWorking();
                },
                why);
            // The last status message replaces whatever the wait put into why, even after success,
            // so only the return value tells the outcome.
            if (!message.isEmpty())
                *why = message.last().at(0).toString();
        }
        // Runs for an item without a row too, as the rows were built before that was known.
        pView->table()->clearSelection();
        pView->model()->clear();
        return done;
    }

private:
    std::unique_ptr<ModeResultView> pView;
};

} // namespace

std::unique_ptr<GroupViewHost> GroupViewHost::binGroups()
{
    return std::make_unique<ViewHost>(std::make_unique<AnsweredGroupViews::BinGroupView>());
}

std::unique_ptr<GroupViewHost> GroupViewHost::openCVGroups()
{
    return std::make_unique<ViewHost>(std::make_unique<AnsweredGroupViews::OpenCVGroupView>());
}
