// Forms of address: how one character calls another ("@k" in lines).
#pragma once

// Writes into the "@k" text (g_text_slot_k, 31 bytes at most) how the speaker addresses the
// listener: the listener's bare name, his name with "殿", "様" or "さん", or a title alone
// ("父上", "おにいちゃん", "我が君", "王", ...), by race, kinship, service, rank, force, age
// and the speaker's speech type; the first rule that applies decides. A name too long to
// take its suffix whole is written bare. Ids outside 1..2999 give the bare name (for a
// listener outside that range, the name stored for id 0).
void make_address_form(int speaker, int listener);
