#pragma once

namespace Kelvo {

// Adds the chat classes (chats, states, options, the chat panel, the chat
// action and condition) to the start-up list.
void InstallChats();

} // namespace Kelvo
