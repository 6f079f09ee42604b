/*
 * Offers an item batches of candidates until a batch is empty, link returns false, too few hits
 * come back or the passes run out.
 */
#include "localfeature/CandidatePasses.h"

void CandidatePasses::run(Node *item, int passes) const
{
    for (int pass = 0; pass < passes; ++pass) {
        QList<Node *> batch;
        next(item, batch);
        if (batch.isEmpty())
            return;
        dropVanished(batch);
        if (pass == 0 && refile && refile(item)) {
            batch.clear();
            next(item, batch);
            if (batch.isEmpty())
                return;
        }
        const int count = int(batch.size());
        int hits = 0;
        for (Node *c : std::as_const(batch)) {
            bool hit = false;
            if (!link(item, c, hit))
                return;
            hits += hit ? 1 : 0;
        }
        // 1 hit of 2 gives 50 and continues; 1 of 3 gives 33 and ends.
        if (count > 0 && hits * 100 / count < 50)
            return;
    }
}
