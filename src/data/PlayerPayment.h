#pragma once

#include "data/UserSettings.h"

#include <map>

/// One payment to or from the player (an award claimed, an egg opened, a level
/// bought), stored whole or not at all. Create it before the change: it keeps a
/// copy of the settings in memory. Change the wallet, lives and counters through
/// ResMgr as usual, name inventory changes with `addProp`, then `commit` writes
/// the settings and the inventory in one transaction.
///
/// If the commit fails (a full disk, a lost file), or the payment is dropped
/// without one, memory is put back as it was before: nothing is paid, nothing
/// is recorded, and the same claim can be made again later. A kill at any
/// moment leaves the file with the payment or without it, never half of it.
class PlayerPayment final {
public:
    PlayerPayment();
    ~PlayerPayment();
    PlayerPayment(const PlayerPayment&) = delete;
    PlayerPayment& operator=(const PlayerPayment&) = delete;

    /// Inventory count += delta at the commit, never below 0 nor above INT_MAX.
    void addProp(int type, int delta);
    /// Answers whether the payment is stored; after a failure memory is restored.
    /// Inside DBMgr::runInTransaction the commit joins the outer transaction:
    /// when that one fails, call `undo`.
    bool commit();
    /// Puts memory back as it was when the payment was made, committed or not:
    /// for a payment whose outer transaction failed after its commit joined it.
    void undo();

private:
    UserSettings::Snapshot m_before;
    std::map<int, int> m_propDeltas; ///< PropItemTypes value -> change
    bool m_settled = false;
};
