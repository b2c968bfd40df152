"""The session language in Python: reading, writing and generating the sessions that every host replays."""
