// Sleeping on the program's message queue: what a long command does while it
// waits for something that arrives as an event or a wake-up.
#pragma once

// Handles the events that are waiting; when none is, sleeps until the next
// event (input, a timer, a socket), a wake-up from another thread
// (platform::wakeProgramThread, installed by Application->Initialize) or the
// time-out in milliseconds (negative: none; 0: only handles what waits), and
// handles what woke it. Any handler may run inside, re-entrantly.
void WaitAndProcessMessages(int timeoutMs = -1);
