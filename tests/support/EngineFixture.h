#pragma once

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// A fresh director for every test, and helpers to run frames.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::shared().reset(); }
    void TearDown() override { eng::Director::shared().reset(); }

    static eng::Director& director() { return eng::Director::shared(); }

    /// A scene that is running once this returns.
    static eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        director().runWithScene(scene);
        director().mainLoop(0);
        return scene;
    }

    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) director().mainLoop(dt);
    }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    /// Outlives the nodes of the test, which die in TearDown at the latest.
    std::vector<std::string> journal;
};

/// A node that writes what happens to it into a shared journal.
class ProbeNode : public eng::Node {
public:
    static ProbeNode* create(std::vector<std::string>* journal, std::string name) {
        auto* node = new ProbeNode();
        node->m_journal = journal;
        node->m_label = std::move(name);
        node->autorelease();
        return node;
    }

    void onEnter() override {
        note("enter");
        eng::Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("didFinish");
        eng::Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        eng::Node::onExit();
    }

protected:
    ~ProbeNode() override { note("destroyed"); }

private:
    void note(const std::string& what) {
        if (m_journal) m_journal->push_back(m_label + " " + what);
    }

    std::vector<std::string>* m_journal = nullptr;
    std::string m_label;
};
