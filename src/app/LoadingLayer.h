#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class LoadingLayer : public BaseLayer {
public:
    static LoadingLayer* create(bool firstRun);
    bool init(bool firstRun);
    bool getFirstRun() const { return m_firstRun; }

private:
    bool m_firstRun = false;
};
