#pragma once
// The first stage of every search: sets the collection's base folder to the
// common leading folder of the targets and the old base folder, then puts
// the targets one by one.
#include "pipeline/Stages.h"

#include <QString>

class TargetStage : public SourceStage<QString>
{
public:
    using SourceStage::SourceStage;

protected:
    void body() override;
};
