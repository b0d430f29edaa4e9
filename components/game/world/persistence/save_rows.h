// The rows of the saved game's body, each a writer and a reader over the save context (the layout
// is documented in save_file.cpp). A writer leaves out what is newer than the context's version; a
// reader skips what is newer than the file. Readers check every count against the bytes left and
// refuse a damaged row with false (a message where the row has its own).
#pragma once

#include "save_file.h"

namespace tesk::game {

// The VM's snapshot; reading it frees the world (its characters with it) first.
bool WriteVmSnapshot(SaveContext& save);
bool ReadVmSnapshot(SaveContext& load);
// The environment's index; reading also takes the clock and the game's two objects that follow it,
// then loads that environment.
bool WriteEnvironmentIndex(SaveContext& save);
bool ReadEnvironmentIndex(SaveContext& load);
// The clock, the game and player objects, the wrecking ball and the glue truck (reading: the last
// two, and the clock is set).
bool WriteWorldState(SaveContext& save);
bool ReadWorldState(SaveContext& load);
// The route planners of the environment.
bool WriteRoutePlanners(SaveContext& save);
bool ReadRoutePlanners(SaveContext& load);
// The vehicles of the actor component.
bool WriteVehicles(SaveContext& save);
bool ReadVehicles(SaveContext& load);
// The characters, in the order of the actor list; reading appends them to it, then binds them.
bool WriteActors(SaveContext& save);
bool ReadActors(SaveContext& load);
void BindActors(SaveContext& load);
// Props, beds and chairs: the scene nodes that carry script objects.
bool WriteProps(SaveContext& save);
bool ReadProps(SaveContext& load);
bool WriteBeds(SaveContext& save);
bool ReadBeds(SaveContext& load);
bool WriteChairs(SaveContext& save);
bool ReadChairs(SaveContext& load);
// The doctors, newbies and staff as places in the actor list.
bool WritePeople(SaveContext& save, kivo::List* people);
bool ReadDoctors(SaveContext& load);
bool ReadNewbies(SaveContext& load);
bool ReadStaff(SaveContext& load);
// The notices: edicts, the log list, conversation entries, curbside requests, hints, the equipped
// super powers and the boost icons.
bool WriteEdicts(SaveContext& save);
bool ReadEdicts(SaveContext& load);
bool WriteLogList(SaveContext& save);
bool ReadLogList(SaveContext& load);
bool WriteConversationEntries(SaveContext& save);
bool ReadConversationEntries(SaveContext& load);
bool WriteCurbsideRequests(SaveContext& save);
bool ReadCurbsideRequests(SaveContext& load);
bool WriteHints(SaveContext& save);
bool ReadHints(SaveContext& load);
bool WriteSuperPowers(SaveContext& save);
bool ReadSuperPowers(SaveContext& load);
bool WriteBoostIcons(SaveContext& save);
bool ReadBoostIcons(SaveContext& load);
// The timer and the rooms whose lights are dropped.
bool WriteTimer(SaveContext& save);
bool ReadTimer(SaveContext& load);
bool WriteDroppedRooms(SaveContext& save);
bool ReadDroppedRooms(SaveContext& load);
// The camera's block.
bool WriteCamera(SaveContext& save);
bool ReadCamera(SaveContext& load);
// The gym's outlines.
bool WriteGymOutlines(SaveContext& save);
bool ReadGymOutlines(SaveContext& load);
// The conversation HUD and its neighbours: the menu flags, the dilation, the problem records, the
// conversation mode and disposition and the map mode.
bool WriteConversationState(SaveContext& save);
bool ReadConversationState(SaveContext& load);
// Prestige, experience, the star state and the next-episode flag.
bool WriteStanding(SaveContext& save);
bool ReadStanding(SaveContext& load);
// Basketball: the mode the game goes back to, the wheel, the scoreboard and the ball.
bool WriteBasketball(SaveContext& save);
bool ReadBasketball(SaveContext& load);

}  // namespace tesk::game
