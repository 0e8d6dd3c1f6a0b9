// Shared pieces of the kit back ends.
