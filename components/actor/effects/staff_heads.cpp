/*
 * Holds the fixed table of staff heads and loads it into the shared head cache a single time.
 * StaffHeads exposes the table as a span, and LoadStaffHeads walks it, handing each entry's
 * surname, identifier and optional second identifier to the shared heads collection through the
 * given rasterizer. A flag in the shared actor state makes every later call return at once,
 * however many callers ask.
 */
#include "staff_heads.h"

#include <iterator>

#include "actor_state.h"

namespace tesk::actor {

namespace {

// Surnames are the upper-case keys; the third field is null for every entry except the three that
// carry a second identifier.
constexpr StaffHead kStaffHeads[] = {
    {u"ABERNATHY", u"Doctor_Abernathy", nullptr},
    {u"BRANSCOMBE", u"Doctor_Branscombe", nullptr},
    {u"CALLOWAY", u"Doctor_Calloway", nullptr},
    {u"DRUMMOND", u"Doctor_Drummond", nullptr},
    {u"ELLINGTON", u"Doctor_Ellington", nullptr},
    {u"FAIRWEATHER", u"Doctor_Fairweather", nullptr},
    {u"GALLOWAY", u"Doctor_Galloway", nullptr},
    {u"HALVERSON", u"Doctor_Halverson", nullptr},
    {u"IRONSIDE", u"Doctor_Ironside", nullptr},
    {u"JESSOP", u"Doctor_Jessop", nullptr},
    {u"KETTERING", u"Doctor_Kettering", nullptr},
    {u"LANCASTER", u"Doctor_Lancaster", nullptr},
    {u"MARLOWE", u"Doctor_Marlowe", u"Doctor_MarloweF"},
    {u"NORCROSS", u"Doctor_Norcross", nullptr},
    {u"OAKHURST", u"Doctor_Oakhurst", nullptr},
    {u"PEMBERTON", u"Doctor_Pemberton", nullptr},
    {u"QUINLAN", u"Doctor_Quinlan", nullptr},
    {u"ROSSITER", u"Doctor_Rossiter", nullptr},
    {u"SUMMERFIELD", u"Doctor_Summerfield", nullptr},
    {u"THORNBURY", u"Doctor_Thornbury", nullptr},
    {u"ASHDOWN", u"Nurse_Ashdown", nullptr},
    {u"BELLWEATHER", u"Nurse_Bellweather", nullptr},
    {u"CRANSTON", u"Nurse_Cranston", nullptr},
    {u"DUNMORE", u"Nurse_Dunmore", nullptr},
    {u"EVERSLEY", u"Nurse_Eversley", nullptr},
    {u"FENWICK", u"Nurse_Fenwick", nullptr},
    {u"GRESHAM", u"Nurse_Gresham", nullptr},
    {u"HOLLOWAY", u"Nurse_Holloway", nullptr},
    {u"INGLEBY", u"Nurse_Ingleby", nullptr},
    {u"JARROW", u"Nurse_Jarrow", nullptr},
    {u"KIRKWOOD", u"Nurse_Kirkwood", nullptr},
    {u"LOCKHART", u"Nurse_Lockhart", u"Nurse_LockhartF"},
    {u"MERRIVALE", u"Nurse_Merrivale", nullptr},
    {u"NETHERCOTT", u"Nurse_Nethercott", nullptr},
    {u"OSWALDTWISTLE", u"Nurse_Oswaldtwistle", nullptr},
    {u"PADDINGTON", u"Technician_Paddington", nullptr},
    {u"RADCLIFFE", u"Technician_Radcliffe", nullptr},
    {u"SHACKLETON", u"Technician_Shackleton", nullptr},
    {u"TREMAYNE", u"Technician_Tremayne", nullptr},
    {u"UPSHAW", u"Technician_Upshaw", nullptr},
    {u"VANDERMEER", u"Technician_Vandermeer", nullptr},
    {u"WHITTAKER", u"Technician_Whittaker", nullptr},
    {u"YARDLEY", u"Technician_Yardley", nullptr},
    {u"ALDERTON", u"Technician_Alderton", nullptr},
    {u"BLACKWOOD", u"Technician_Blackwood", u"Technician_BlackwoodB"},
    {u"CORNWALLIS", u"Technician_Cornwallis", nullptr},
    {u"DEVEREUX", u"Technician_Devereux", nullptr},
    {u"ELSWORTH", u"Technician_Elsworth", nullptr},
    {u"FOXCROFT", u"Security_Foxcroft", nullptr},
    {u"GRIMSHAW", u"Security_Grimshaw", nullptr},
    {u"HARGREAVES", u"Security_Hargreaves", nullptr},
    {u"MULLIGAN", u"Janitor_Mulligan", nullptr},
    {u"PENHALIGON", u"Receptionist_Penhaligon", nullptr},
};
// Guards the entry count: adding or removing a row means updating this number, or the build fails.
static_assert(std::size(kStaffHeads) == 53);

}  // namespace

// The span views the static array directly, so it stays valid for the life of the program.
std::span<const StaffHead> StaffHeads() { return kStaffHeads; }

void LoadStaffHeads(RTInstance rasterizer) {
  SharedActorState& shared = Shared();
  // The latch lives in the shared state rather than with the rasterizer, so a different rasterizer
  // passed later loads nothing.
  if (shared.staffHeadsLoaded) return;
  for (const StaffHead& head : StaffHeads()) shared.heads.Add(rasterizer, head.surname, head.identifier, head.second);
  shared.staffHeadsLoaded = 1;
}

}  // namespace tesk::actor
